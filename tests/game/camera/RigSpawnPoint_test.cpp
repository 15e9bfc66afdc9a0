// The spawn point the level rig carries: built with the level, it takes over from the scene's
// own point, so every helicopter appears where the rig has travelled to.
#include "game/camera/RigSpawnPoint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/camera/Scroll.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_testing {
namespace {

class RigSpawnPointTest : public FlowTest {
 protected:
  // A rig as a level carries it: the root "Scroll", turned round to run toward -z, with the
  // spawn point 8 ahead of it.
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
  // Something a new helicopter must not appear in: an awake unit or a blast, by its tag.
  engine::GameObject& hazard(const char* tag, const engine::vec3& at, float radius = 0.5f) {
    auto& o = world.createObject(tag);
    o.tag = tag;
    o.transform().setPosition(at);
    auto& sphere = o.addComponent<engine::SphereCollider>();
    sphere.setRadius(radius);
    sphere.setIsTrigger(true);
    o.addComponent<engine::Rigidbody>().setIsKinematic(true);
    return o;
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

TEST_F(RigSpawnPointTest, KeepsToTheNearestLaneClearOfEnemiesAndBlasts) {
  GameManager::i = gm;
  engine::GameObject& rig = buildRig();
  rig.getComponent<Scroll>()->setEnabled(false);
  engine::Transform& point = *gm->playerSpawn;
  frame();
  EXPECT_NEAR(glm::length(point.position() - engine::vec3(0, 0, -8)), 0, 1e-4);

  // A gunship hovering on the rig's line: the next lane to one side.
  engine::GameObject& gunship = hazard("Enemy", {0, 0, -9});
  frame();
  EXPECT_NEAR(std::abs(point.position().x), 8, 1e-4);
  EXPECT_FLOAT_EQ(point.position().z, -8);
  // A blast over that lane as well: the lane on the other side.
  engine::GameObject& blast = hazard("Explosion", point.position(), 6);
  const float blocked = point.position().x;
  frame();
  EXPECT_NEAR(point.position().x, -blocked, 1e-4);
  // Sleeping units and the level's own volumes do not count.
  hazard("Untagged", {0, 0, -8});
  engine::destroy(gunship);
  engine::destroy(blast);
  frame();
  frame();
  EXPECT_NEAR(point.position().x, 0, 1e-4);

  GameManager::lives = 1;
  hazard("Enemy", {0, 0, -7});
  frame();
  gm->Respawn(true);
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_NEAR(std::abs(Heli::i->transform().position().x), 8, 1e-4);
}

}  // namespace
}  // namespace flow_testing
