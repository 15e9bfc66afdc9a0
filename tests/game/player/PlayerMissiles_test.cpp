// The missile launcher: the right-left launch rhythm, its pauses, and the ammunition cap.
#include "game/player/PlayerMissiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/MissileCounter.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using arms_testing::ArmsTest;

class LauncherTest : public ArmsTest {
 protected:
  void SetUp() override {
    auto& heli = world.createObject("Heli");
    heli.transform().setPosition({0, 10, 0});
    auto& right = world.createObject("LaunchR", &heli.transform());
    right.transform().setLocalPosition({2, 0, 1});
    right.transform().setLocalEulerAngles({0, 10, 0});
    auto& left = world.createObject("LaunchL", &heli.transform());
    left.transform().setLocalPosition({-2, 0, 1});
    left.transform().setLocalEulerAngles({0, -10, 0});

    launcher = &heli.addComponent<PlayerMissiles>();
    launcher->missile = missileTemplate.get();
    launcher->fire = fireTemplate.get();
    launcher->spawnR = &right.transform();
    launcher->spawnL = &left.transform();
    launcher->fireRate = 2;
  }

  // Runs frames and writes down, per frame, which side launched ("R", "L" or "").
  std::string run(int n) {
    std::string sides;
    for (int k = 0; k < n; ++k) {
      const int before = count("Missile(Clone)");
      frame();
      auto missiles = named("Missile(Clone)");
      for (size_t m = before; m < missiles.size(); ++m)
        sides += missiles[m]->transform().position().x > 0 ? "R" : "L";
      sides += ".";
    }
    return sides;
  }
  // Frame numbers (from 1) at which each side launched, as "R1 L30 ...".
  std::string launchFrames(int n) {
    std::string sides = run(n), out;
    int frameNo = 1;
    for (char c : sides) {
      if (c == '.') {
        ++frameNo;
        continue;
      }
      out += (out.empty() ? "" : " ") + std::string(1, c) + std::to_string(frameNo);
    }
    return out;
  }

  std::unique_ptr<engine::GameObject> missileTemplate = engine::World::createTemplate("Missile");
  std::unique_ptr<engine::GameObject> fireTemplate = engine::World::createTemplate("MissileFire");
  PlayerMissiles* launcher = nullptr;
};

TEST_F(LauncherTest, AlternatesRightFirstWithAFrameMoreBeforeEachRight) {
  GameManager::missilesAmount = 10;
  launcher->Active(true);
  // At 2 timer units per second and 60 frames per second the timer moves 1/30 a frame: the
  // fall from 0.99 includes the launch frame, so the left goes 30 frames after the right; the
  // climb from 0.01 includes the left's frame and the clamp holds the right one frame more.
  EXPECT_EQ(launchFrames(150), "R1 L30 R60 L89 R119 L148");
  EXPECT_EQ(GameManager::missilesAmount, 4);
  EXPECT_EQ(MissileCounter::count, 4);
}

TEST_F(LauncherTest, MissileAndLaunchEffectTakeTheLaunchPointsPose) {
  GameManager::missilesAmount = 10;
  launcher->Active(true);
  frame();
  auto missiles = named("Missile(Clone)");
  auto effects = named("MissileFire(Clone)");
  ASSERT_EQ(missiles.size(), 1u);
  ASSERT_EQ(effects.size(), 1u);
  const engine::Transform& point = *launcher->spawnR;
  for (auto* o : {missiles[0], effects[0]}) {
    EXPECT_NEAR(glm::distance(o->transform().position(), point.position()), 0, 1e-5);
    EXPECT_NEAR(engine::math::angle(o->transform().rotation(), point.rotation()), 0, 1e-3);
    EXPECT_EQ(o->transform().parent(), nullptr);
  }
}

TEST_F(LauncherTest, LastMissileLeavesOnTheRightAndTheCountReachesZero) {
  GameManager::missilesAmount = 1;
  launcher->Active(true);
  frame();
  EXPECT_EQ(count("Missile(Clone)"), 1);
  EXPECT_EQ(GameManager::missilesAmount, 0);
  EXPECT_EQ(MissileCounter::count, 0);
  launcher->Active(false);  // what the missile button does on the first frame at 0
  run(120);
  EXPECT_EQ(count("Missile(Clone)"), 1);
  EXPECT_EQ(GameManager::missilesAmount, 0);
}

TEST_F(LauncherTest, ReleaseFreezesTheTimerAndAResumedFallLaunchesOnTheLeft) {
  GameManager::missilesAmount = 10;
  launcher->Active(true);
  run(10);
  const float held = launcher->launchTimer();
  launcher->Active(false);
  EXPECT_EQ(run(100), std::string(100, '.'));
  EXPECT_FLOAT_EQ(launcher->launchTimer(), held);

  launcher->Active(true);
  const std::string resumed = run(30);
  EXPECT_EQ(resumed.find('R'), std::string::npos);
  EXPECT_NE(resumed.find('L'), std::string::npos) << "the fall goes on to the left launch";
}

TEST_F(LauncherTest, ResumingAtTheTopLaunchesAtOnce) {
  GameManager::missilesAmount = 10;
  launcher->Active(true);
  run(59);  // R1, L30, the climb clamps to the top at frame 59
  EXPECT_EQ(launcher->launchTimer(), 1);
  launcher->Active(false);
  run(20);
  launcher->Active(true);
  EXPECT_EQ(run(1), "R.");
}

TEST_F(LauncherTest, StoppedTimeLetsOneRightMissileOutThenHolds) {
  GameManager::missilesAmount = 10;
  engine::Time::setTimeScale(0);
  launcher->Active(true);
  EXPECT_EQ(run(120), "R" + std::string(120, '.'));
  EXPECT_FLOAT_EQ(launcher->launchTimer(), 0.99f);
  engine::Time::setTimeScale(1);
}

TEST_F(LauncherTest, CapsTheCountEachFrameOnlyWhileEnabled) {
  GameManager::missilesAmount = 57;
  frame();
  EXPECT_EQ(GameManager::missilesAmount, 50);
  EXPECT_EQ(MissileCounter::count, 50);

  launcher->setEnabled(false);
  GameManager::missilesAmount = 64;
  frames(3);
  EXPECT_EQ(GameManager::missilesAmount, 64) << "a disabled launcher caps nothing";
  EXPECT_EQ(MissileCounter::count, 50) << "and leaves the counter as it was";
}

}  // namespace
