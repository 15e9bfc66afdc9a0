// The screen fade and the special weapon's white flash that it brings back.
#include "game/camera/Fade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "game/player/SuperScreenFlash.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using arms_testing::ArmsTest;
using engine::Color;

class FadeTest : public ArmsTest {
 protected:
  // "StartCanvas/StartFadeImage" with its image and a fade toward transparent.
  Fade& startFade(Color start, bool enabled, float delay = 0) {
    auto& canvas = world.createUnborn("StartCanvas");
    auto& o = world.createUnborn("StartFadeImage", &canvas.transform());
    image = &o.addComponent<engine::Image>();
    image->color = start;
    auto& f = o.addComponent<Fade>();
    f.targerColor = Color(1, 1, 1, 0);
    f.fadeDelay = delay;
    f.setEnabled(enabled);
    world.bringToLife(canvas);
    return f;
  }
  // Fixed steps of 0.02 s: the remaining difference shrinks by 2 % a step.
  static float left(int pulls) { return std::pow(0.98f, static_cast<float>(pulls)); }
  void steps(int n) { world.frame(engine::Time::fixedDeltaTime() * static_cast<float>(n)); }

  engine::Image* image = nullptr;
};

TEST_F(FadeTest, PullsTowardTheTargetOnEveryPhysicsStepAfterTheDelay) {
  startFade(Color(1, 1, 1, 1), true, 0.5f);
  for (int n = 0; n < 25; ++n) steps(1);  // 0.5 s: the delay
  EXPECT_FLOAT_EQ(image->color.a, 1);
  // The pull starts in the frame after the delay, so a second brings 48 or 49 pulls.
  for (int n = 0; n < 50; ++n) steps(1);
  EXPECT_GE(image->color.a, left(49) - 1e-4f) << "about 36 % after a second";
  EXPECT_LE(image->color.a, left(48) + 1e-4f);
  for (int n = 0; n < 102; ++n) steps(1);
  EXPECT_LT(image->color.a, 0.05f) << "under 5 % after three";
}

TEST_F(FadeTest, ResetColorGoesBackToTheStartAndThePullGoesOn) {
  auto& f = startFade(Color(1, 1, 1, 0.8f), true);
  for (int n = 0; n < 60; ++n) steps(1);
  ASSERT_LT(image->color.a, 0.3f);
  f.ResetColor();
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);
  steps(1);
  EXPECT_NEAR(image->color.a, 0.8f * 0.98f, 1e-4);
}

TEST_F(FadeTest, StoppedTimeHoldsTheFade) {
  startFade(Color(1, 1, 1, 1), true);
  steps(5);
  const float held = image->color.a;
  engine::Time::setTimeScale(0);
  for (int n = 0; n < 60; ++n) frame();
  EXPECT_FLOAT_EQ(image->color.a, held);
}

class FlashTest : public FadeTest {
 protected:
  void flash() {
    auto& special = world.createObject("Special");
    special.addComponent<SuperScreenFlash>();
  }
};

TEST_F(FlashTest, PaintsTheStartImageWhiteAndAFirstStartedFadeBringsItBack) {
  auto& f = startFade(Color(0, 0, 0, 0), false);
  frames(5);
  flash();
  frame();  // the flash starts, the fade is enabled: its first frame takes the white
  EXPECT_TRUE(f.enabled());
  EXPECT_EQ(f.initColor, Color(1, 1, 1, 1));
  EXPECT_GT(image->color.a, 0.9f);
  seconds(3);
  EXPECT_LT(image->color.a, 0.05f) << "brought back to transparent";
}

TEST_F(FlashTest, AFadeThatAlreadyRanKeepsItsStartColourAndPullsAgain) {
  auto& f = startFade(Color(1, 1, 1, 0), true);
  frames(5);
  flash();
  frame();
  EXPECT_EQ(f.initColor, Color(1, 1, 1, 0));
  EXPECT_GT(image->color.a, 0.9f);
  seconds(3);
  EXPECT_LT(image->color.a, 0.05f);
}

}  // namespace
