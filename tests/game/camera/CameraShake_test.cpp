// The twin shakes' start, restart and stop contract, and the two trigger components.
#include "game/camera/CameraShake.h"

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "game/camera/ExplodeShake.h"
#include "game/camera/SuperShake.h"
#include "game/camera/SuperShakeTrigger.h"
#include "game/enemy/MorvekBehaviour.h"
#include "tests/game/enemy/LevelFixture.h"

namespace {
using level_testing::kFrame;

class CameraShakeTest : public level_testing::LevelTest {
 protected:
  void SetUp() override {
    cam = &makeCamera(0.5f, 1.5f);
    frame();  // both shakes stand ready, stopped
  }
  static void restart(CameraShake& s) {
    s.setEnabled(false);
    s.setEnabled(true);
  }
  engine::vec3 at() const { return cam->transform().position(); }
  engine::GameObject* cam = nullptr;
};

TEST_F(CameraShakeTest, BothStandStoppedAfterTheFirstFrameWithTheirTwins) {
  EXPECT_FALSE(explode->enabled());
  EXPECT_FALSE(super->enabled());
  EXPECT_EQ(explode->es.get(), super);
  EXPECT_EQ(super->es.get(), explode);
  EXPECT_EQ(at(), engine::vec3(0));
}

TEST_F(CameraShakeTest, HalfUnitShakeRunsThirtyFramesWithFallingJolts) {
  explode->setEnabled(true);
  EXPECT_FLOAT_EQ(explode->decay, 0.5f);
  int running = 0;
  engine::vec3 last = at();
  float previousDecay = explode->decay;
  while (explode->enabled() && running < 100) {
    frame();
    const float jolt = engine::math::distance(at(), last);
    // The jolt's scale is the amplitude the frame began with.
    EXPECT_LE(jolt, previousDecay + 1e-5f);
    last = at();
    previousDecay = explode->decay;
    ++running;
  }
  // 30 frames of jolts (a 31st when rounding leaves a sliver), then one that finds the
  // amplitude spent and turns the shake off.
  EXPECT_GE(running, 31);
  EXPECT_LE(running, 32);
  EXPECT_LE(explode->decay, 0.0f);
  EXPECT_NE(at(), engine::vec3(0));  // the random walk is never put back
}

TEST_F(CameraShakeTest, RestartRenewsTheAmplitudeAPlainStartDoesNot) {
  explode->setEnabled(true);
  frames(10);
  const float running = explode->decay;
  ASSERT_LT(running, 0.5f);
  explode->setEnabled(true);
  EXPECT_EQ(explode->decay, running);
  restart(*explode);
  EXPECT_FLOAT_EQ(explode->decay, 0.5f);
  // A restart of a stopped shake starts it in full too.
  super->setEnabled(false);
  restart(*super);
  EXPECT_FLOAT_EQ(super->decay, 1.5f);
}

TEST_F(CameraShakeTest, StopLeavesTheCameraWhereTheLastJoltPutIt) {
  explode->setEnabled(true);
  frames(3);
  explode->setEnabled(false);
  const engine::vec3 p = at();
  frames(5);
  EXPECT_EQ(at(), p);
}

TEST_F(CameraShakeTest, ZeroIntensityTurnsOffInItsFirstStepWithoutMoving) {
  explode->shakeIntensity = 0;
  explode->setEnabled(true);
  frame();
  EXPECT_FALSE(explode->enabled());
  EXPECT_EQ(at(), engine::vec3(0));
}

TEST_F(CameraShakeTest, WhenBothRunTheFirstInOrderJoltsOnceMoreAndGivesWay) {
  explode->setEnabled(true);
  super->setEnabled(true);
  const engine::vec3 before = at();
  frame();
  EXPECT_FALSE(explode->enabled());
  EXPECT_TRUE(super->enabled());
  // The explosion shake's last jolt plus the super shake's: more than one jolt can reach.
  EXPECT_GT(engine::math::distance(at(), before), 0.0f);
  EXPECT_FLOAT_EQ(explode->decay, 0.5f - kFrame);
  frames(60);
  EXPECT_TRUE(super->enabled());
  EXPECT_NEAR(super->decay, 1.5f - 61 * kFrame, 1e-4f);
}

TEST_F(CameraShakeTest, RunsOnRealTimeWhilePaused) {
  engine::Time::setTimeScale(0);
  explode->setEnabled(true);
  frames(15);
  EXPECT_NEAR(explode->decay, 0.25f, 1e-4f);
  EXPECT_NE(at(), engine::vec3(0));
}

TEST(CameraShakeFirstFrame, StartBeforeTheShakesOwnFirstStepIsCancelled) {
  engine::ProcessState::reset();
  engine::World world;
  auto& cam = world.createUnborn("CameraPersp");
  auto& explode = cam.addComponent<ExplodeShake>();
  explode.shakeIntensity = 1;
  cam.addComponent<SuperShake>();
  world.bringToLife(cam);
  // Another component's start restarts the shake in the level's first frame, before the
  // shake's own start has run.
  explode.setEnabled(false);
  explode.setEnabled(true);
  world.frame(kFrame);
  EXPECT_FALSE(explode.enabled());
  EXPECT_EQ(cam.transform().position(), engine::vec3(0));
}

TEST_F(CameraShakeTest, DestroyedSuperShakeTriggerCutsTheExplosionShakeForAFreshBigOne) {
  auto& first = world.createObject("Rocket");
  first.addComponent<SuperShakeTrigger>();
  explode->setEnabled(true);
  frames(5);
  engine::destroy(first);
  frame();
  EXPECT_FALSE(explode->enabled());
  EXPECT_TRUE(super->enabled());
  EXPECT_FLOAT_EQ(super->decay, 1.5f);

  // A big shake already running starts afresh too.
  frames(20);
  auto& second = world.createObject("Rocket");
  second.addComponent<SuperShakeTrigger>();
  engine::destroy(second);
  frame();
  EXPECT_TRUE(super->enabled());
  EXPECT_FLOAT_EQ(super->decay, 1.5f);
}

TEST_F(CameraShakeTest, SuperShakeTriggerWithoutTheCameraDoesNothing) {
  auto& obj = world.createObject("Rocket");
  auto& trigger = obj.addComponent<SuperShakeTrigger>();
  EXPECT_EQ(trigger.superShake.get(), super);
  engine::destroy(*cam);
  frame();
  engine::destroy(obj);
  EXPECT_NO_FATAL_FAILURE(frame());
  EXPECT_EQ(count("Rocket"), 0);
}

TEST_F(CameraShakeTest, PlayerFlyingIntoMorvekStartsTheShakeOnceAndTheTriggerGoes) {
  auto& morvek = world.createObject("Morvek");
  morvek.addComponent<MorvekBehaviour>();
  morvek.addComponent<engine::BoxCollider>().setIsTrigger(true);
  // Other tags do nothing.
  auto& other = world.createObject("Drifter");
  other.tag = "Enemy";
  other.addComponent<engine::Rigidbody>().setIsKinematic(true);
  other.addComponent<engine::SphereCollider>();
  frames(5);
  EXPECT_FALSE(explode->enabled());
  EXPECT_EQ(count("Morvek"), 1);

  Heli& heli = spawnHeli({0, 0, 0});
  heli.gameObject().addComponent<engine::Rigidbody>().setIsKinematic(true);
  heli.gameObject().addComponent<engine::SphereCollider>();
  frames(5);
  EXPECT_TRUE(explode->enabled());
  EXPECT_EQ(count("Morvek"), 0);
  EXPECT_LT(explode->decay, 0.5f);
  EXPECT_GT(explode->decay, 0.5f - 5 * kFrame);
}

}  // namespace
