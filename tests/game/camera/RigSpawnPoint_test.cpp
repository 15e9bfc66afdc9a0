// The spawn point the level rig carries: built with the level, it takes over from the scene's
// own point, so every helicopter appears where the rig has travelled to.
#include "game/camera/RigSpawnPoint.h"

#include "game/camera/Scroll.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_testing {
namespace {

class RigSpawnPointTest : public FlowTest {
 protected:
  // A rig template as a level carries it: the root "Scroll", turned round to run toward -z,
  // with the spawn point 8 ahead of it.
  engine::GameObject& buildRig() {
    auto& rig = world.createUnborn("Scroll");
    rig.transform().setEulerAngles({0, 180, 0});
    rig.addComponent<Scroll>();
    auto& point = world.createUnborn("PlayerSpawn", &rig.transform());
    point.transform().setLocalPosition({0, 0, 8});
    point.addComponent<RigSpawnPoint>();
    world.bringToLife(rig);
    return rig;
  }
};

TEST_F(RigSpawnPointTest, EverySpawnHappensWhereTheRigHasTravelledTo) {
  GameManager::i = gm;
  GameManager::lives = 3;
  engine::Transform* scenePoint = gm->playerSpawn.get();
  engine::GameObject& rig = buildRig();
  ASSERT_NE(gm->playerSpawn.get(), scenePoint);

  gm->Respawn(false);
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_NEAR(glm::length(Heli::i->transform().position() - engine::vec3(0, 0, -8)), 0, 1e-4);

  seconds(3);
  const float rigZ = rig.transform().position().z;
  ASSERT_LT(rigZ, -25) << "the rig has moved on";
  engine::destroy(Heli::i->gameObject());
  frame();
  frame();
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_EQ(GameManager::lives, 2);
  // Not at the level's start: 8 ahead of where the rig stood when the respawn came.
  EXPECT_NEAR(Heli::i->transform().position().z, rig.transform().position().z - 8, 0.5f);
  EXPECT_FLOAT_EQ(Heli::i->transform().position().y, 0.0f);
}

TEST_F(RigSpawnPointTest, WithoutARunningLevelTheScenesPointStands) {
  engine::Transform* scenePoint = gm->playerSpawn.get();
  buildRig();
  EXPECT_EQ(gm->playerSpawn.get(), scenePoint);
}

}  // namespace
}  // namespace flow_testing
