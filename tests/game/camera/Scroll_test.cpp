// The rig root's speed rules, its stops, and the follower's and aim point's stage events.
#include "game/camera/Scroll.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/BossFight.h"
#include "game/camera/CameraAim.h"
#include "game/camera/CameraFollow.h"
#include "tests/game/enemy/LevelFixture.h"

namespace {
using level_testing::kFrame;

class ScrollTest : public level_testing::LevelTest {
 protected:
  Scroll& makeRig(bool withStop = false, float zpos = 1450) {
    auto& root = world.createUnborn("Scroll");
    auto& s = root.addComponent<Scroll>();
    if (withStop) root.addComponent<ScrollStop>().Zpos = zpos;
    world.bringToLife(root);
    return s;
  }
  float z(const Scroll& s) const { return s.transform().position().z; }
};

TEST_F(ScrollTest, CrossesCruisingSpeedByOneStepAndKeepsIt) {
  spawnHeli();
  Scroll& s = makeRig();
  s.forwardSpeed = 9.9f;
  frame(0.05f);
  EXPECT_NEAR(s.forwardSpeed, 10.4f, 1e-5f);
  // The move used the speed from before the change.
  EXPECT_NEAR(z(s), 9.9f * 0.05f, 1e-5f);
  frames(20, 0.05f);
  EXPECT_NEAR(s.forwardSpeed, 10.4f, 1e-5f);
}

TEST_F(ScrollTest, RigBeforeTheFirstHelicopterSlowsThenSpeedsUpToCruise) {
  Scroll& s = makeRig();
  frames(30);  // half a second without a helicopter
  EXPECT_NEAR(s.forwardSpeed, 10 - 3 * 0.5f, 1e-3f);
  spawnHeli();
  frames(6);  // 0.1 s
  EXPECT_NEAR(s.forwardSpeed, 8.5f + 1.0f, 1e-3f);
  frames(60);
  EXPECT_GE(s.forwardSpeed, 10.0f);
  EXPECT_LT(s.forwardSpeed, 10.0f + 10 * kFrame);
}

TEST_F(ScrollTest, ShotDownHelicopterLetsTheRigCoastToRestInAboutThreeAndAThirdSeconds) {
  Heli& heli = spawnHeli();
  Scroll& s = makeRig();
  frame();
  heli.dead = true;
  frames(199);  // 3.317 s
  EXPECT_GT(s.forwardSpeed, 0.0f);
  frames(2);
  EXPECT_EQ(s.forwardSpeed, 0.0f);
  const float stoppedAt = z(s);
  frames(60);
  EXPECT_EQ(s.forwardSpeed, 0.0f);
  EXPECT_FLOAT_EQ(z(s), stoppedAt);

  // The respawned helicopter gets the rig going again.
  engine::destroy(heli.gameObject());
  frame();
  spawnHeli();
  frames(6);
  EXPECT_NEAR(s.forwardSpeed, 1.0f, 1e-3f);
}

TEST_F(ScrollTest, MissingHelicopterAndClearedActiveBothCoast) {
  Heli& heli = spawnHeli();
  Scroll& s = makeRig();
  engine::destroy(heli.gameObject());
  frame();  // the helicopter goes at the end of this frame
  frames(60);
  EXPECT_NEAR(s.forwardSpeed, 7.0f, 1e-3f);

  spawnHeli();
  s.forwardSpeed = 10;
  s.active = false;
  frames(60);
  EXPECT_NEAR(s.forwardSpeed, 7.0f, 1e-3f);
}

TEST_F(ScrollTest, MovesBackwardAlongItsOwnAxisWhenTheHelicopterMoves) {
  spawnHeli();
  Scroll& s = makeRig();
  s.isHeliMoving = true;
  s.transform().setRotation(engine::math::euler(0, 90, 0));  // own z is world +x
  frames(60);
  const engine::vec3 p = s.transform().position();
  EXPECT_NEAR(p.x, -10.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(ScrollTest, DisabledRigStandsAndHoldsItsSpeed) {
  Scroll& s = makeRig();
  frames(10);
  const float speed = s.forwardSpeed, at = z(s);
  s.setEnabled(false);
  frames(30);
  EXPECT_EQ(s.forwardSpeed, speed);
  EXPECT_EQ(z(s), at);
}

TEST_F(ScrollTest, ScrollStopHaltsInTheFirstFrameAtTheDepthWithoutCoasting) {
  spawnHeli();
  Scroll& s = makeRig(true, 1450);
  frame();
  s.transform().setPosition({0, 0, 1449.95f});
  frame(0.01f);  // moves 0.1 to 1450.05 and is halted in that frame
  EXPECT_FALSE(s.enabled());
  const float at = z(s);
  EXPECT_GE(at, 1450.0f);
  frames(10);
  EXPECT_EQ(z(s), at);
  // Whatever switches it on again, the stop holds it.
  s.setEnabled(true);
  frame();
  EXPECT_FALSE(s.enabled());
}

// The depth counts along the way the rig runs: a rig turned round toward -z halts at -Zpos,
// and the same depth on its far side of the start never halts it.
TEST_F(ScrollTest, ScrollStopCountsTheDepthAlongTheRigsOwnForwardAxis) {
  spawnHeli();
  struct Case {
    float yaw, startZ;
    bool halts;
  };
  for (const Case& c : {Case{180, -1449.95f, true}, Case{180, 1460, false}, Case{0, -1460, false},
                        Case{0, 1449.95f, true}}) {
    Scroll& s = makeRig(true, 1450);
    s.transform().setEulerAngles({0, c.yaw, 0});
    frame();
    s.transform().setPosition({0, 0, c.startZ});
    frame(0.01f);
    EXPECT_EQ(!s.enabled(), c.halts) << "yaw " << c.yaw << " from z " << c.startZ;
    engine::destroy(s.gameObject());
    frame();
  }
}

TEST_F(ScrollTest, ScrollStopSwitchesOnARigPlacedDisabled) {
  spawnHeli();
  Scroll& s = makeRig(true, 1450);
  s.setEnabled(false);
  frames(2);
  EXPECT_TRUE(s.enabled());
  EXPECT_GT(z(s), 0.0f);
}

// The rig with its aim point and a follower that meets volumes through the physics step.
class RigVolumesTest : public ScrollTest {
 protected:
  void SetUp() override {
    spawnHeli();
    auto& root = world.createUnborn("Scroll");
    scroll = &root.addComponent<Scroll>();
    auto& aimObj = world.createUnborn("CameraAim", &root.transform());
    aimObj.transform().setLocalPosition({0, 0, 20});
    aim = &aimObj.addComponent<CameraAim>();
    aim->vSpeed = 4;
    auto& followerObj = world.createUnborn("Follower", &root.transform());
    followerObj.transform().setLocalPosition({0, 15, -10});
    follower = &followerObj.addComponent<CameraFollow>();
    follower->target = &aimObj.transform();
    followerObj.addComponent<BossFight>();
    followerObj.addComponent<engine::Rigidbody>().setIsKinematic(true);
    followerObj.addComponent<engine::BoxCollider>().setIsTrigger(true);
    world.bringToLife(root);
  }
  Scroll* scroll = nullptr;
  CameraAim* aim = nullptr;
  CameraFollow* follower = nullptr;
};

TEST_F(RigVolumesTest, BossFightVolumeStopsTheRigInThatFrameAndDampsTheAim) {
  frame();
  EXPECT_EQ(follower->scroll.get(), scroll);
  EXPECT_EQ(follower->camAim.get(), aim);
  volume("BossFight", {0, 15, 5}, {40, 40, 2});
  // The follower (half size 0.5, 10 behind the root) touches the volume's near face at z 4
  // once the root is past 13.5.
  int guard = 0;
  while (scroll->enabled() && guard++ < 300) frame();
  ASSERT_FALSE(scroll->enabled());
  const float stopped = z(*scroll);
  EXPECT_GT(stopped, 13.5f);
  EXPECT_LT(stopped, 13.5f + 3 * 10 * kFrame);
  frames(30);
  EXPECT_EQ(z(*scroll), stopped);
  EXPECT_FLOAT_EQ(aim->forwardMultiplier, 0.01f);
  EXPECT_FLOAT_EQ(aim->backwardDivizor, 100.0f);
}

TEST_F(RigVolumesTest, OtherTagsLeaveTheRigRunning) {
  volume("Untagged", {0, 15, -10}, {40, 40, 40});
  volume("EndStageX", {0, 15, -10}, {40, 40, 40});
  frames(60);
  EXPECT_TRUE(scroll->enabled());
  EXPECT_TRUE(scroll->active);
  EXPECT_FLOAT_EQ(aim->forwardMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(aim->vSpeed, 4.0f);
}

TEST_F(RigVolumesTest, StayingInAnEndStageVolumeCoastsToRestAndFreezesForwardAim) {
  volume("EndStage", {0, 15, 0}, {400, 400, 4000});
  frames(5);
  EXPECT_FALSE(scroll->active);
  EXPECT_EQ(aim->vSpeed, 0.0f);
  EXPECT_TRUE(scroll->enabled());
  frames(4 * 60);
  EXPECT_EQ(scroll->forwardSpeed, 0.0f);
}

TEST_F(RigVolumesTest, FollowerClosesOnItsTargetExponentially) {
  frame();  // offsets taken: follower (0, 15, -10), aim (0, 0, 20)
  EXPECT_EQ(follower->offset, engine::vec3(0, 15, -30));
  scroll->setEnabled(false);
  engine::Transform& aimT = aim->transform();
  const engine::vec3 f0 = follower->transform().position();
  aimT.setPosition(aimT.position() + engine::vec3(6, 0, 0));
  frame(0.05f);  // t = 10 x 0.05 = 0.5
  EXPECT_NEAR(follower->transform().position().x, f0.x + 3, 1e-4f);
  frame(0.2f);  // t clamps to 1: on the spot
  EXPECT_NEAR(follower->transform().position().x, f0.x + 6, 1e-4f);
}

}  // namespace
