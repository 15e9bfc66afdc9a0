// Notices that fade in and out, panels that slide in, objects that grow, shrink or switch
// themselves off.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/screen/MoveScreens.h"
#include "game/screen/SetScale.h"
#include "game/screen/Spawn.h"
#include "game/screen/TextAlpha.h"
#include "game/screen/TurnOff.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using arms_testing::ArmsTest;
using engine::Color;

// Checks timed screen effects by stepping time and reading colours, positions, scales and the
// active flag. The fading notice is built with its delays and speeds in place before it comes to
// life. Stopped time separates the effects: the fade and the switch-off wait for it, while the
// sliding panel goes on moving. The grow and spawn tests use frames exactly one fixed step long,
// so their steps can be counted.
class TextAlphaTest : public ArmsTest {
 protected:
  TextAlpha& notice(float delayIn, float inSpeed, float delayOut, float outSpeed) {
    auto& o = world.createUnborn("Notice");
    text = &o.addComponent<engine::Text>();
    // The text starts in clear red and the target is white, so the moment the fade takes over the
    // colour can be seen in the green channel.
    text->color = Color(1, 0, 0, 0);
    auto& fade = o.addComponent<TextAlpha>();
    fade.maxAlpha = 1;
    fade.targetColor = Color(1, 1, 1, 0);
    fade.delayFadein = delayIn;
    fade.fadeinSpeed = inSpeed;
    fade.delayFadeout = delayOut;
    fade.fadeoutSpeed = outSpeed;
    world.bringToLife(o);
    return fade;
  }
  engine::Text* text = nullptr;
};

TEST_F(TextAlphaTest, FadesInOnceThenOutOnceAndStaysOut) {
  TextAlpha& fade = notice(0.5f, 2, 2, 1);
  seconds(0.45f);
  EXPECT_EQ(text->color, Color(1, 0, 0, 0)) << "untouched until the fade-in begins";
  seconds(0.35f);  // 0.8 s: part way in
  EXPECT_EQ(text->color.g, 1) << "takes the target colour";
  // The fade-in begins at 0.5 s and runs at 2 per second, so after 0.8 s the alpha is near 0.3 * 2
  // = 0.6.
  EXPECT_GT(text->color.a, 0.4f);
  EXPECT_LT(text->color.a, 0.8f);
  EXPECT_FALSE(fade.active);
  seconds(0.35f);  // 1.15 s: fully in, shown once the fade-out steps begin
  EXPECT_TRUE(fade.active);
  EXPECT_FLOAT_EQ(fade.targetColor.a, 1);
  seconds(1.0f);  // 2.15 s: fading out
  EXPECT_LT(text->color.a, 1);
  // The fade-out delay of 2 s counts from the start, not from full alpha. At 2.15 s about 0.15 has
  // gone, leaving some 0.85.
  EXPECT_GT(text->color.a, 0.7f);
  seconds(1.5f);
  EXPECT_FLOAT_EQ(text->color.a, 0) << "out, and it stays out";
  seconds(2);
  EXPECT_FLOAT_EQ(text->color.a, 0);
  EXPECT_TRUE(fade.active) << "nothing resets it";
}

TEST_F(TextAlphaTest, AShortFadeOutDelayStartsRightAfterTheFullAlpha) {
  // The delay of 0.2 s ends long before the one-second fade-in does, so the fade-out has to wait
  // for full alpha and then begin without a pause.
  TextAlpha& fade = notice(0, 1, 0.2f, 1);
  float peak = 0;
  int framesAtPeak = 0;
  // The loop ends with the first frame whose alpha falls below the peak, or after 120 frames. Each
  // rise clears the counter, so it ends up counting repeats of the highest value only.
  for (int n = 0; n < 120 && text->color.a >= peak; ++n) {
    frame();
    if (text->color.a > peak) {
      peak = text->color.a;
      framesAtPeak = 0;
    } else if (text->color.a == peak) {
      ++framesAtPeak;
    }
  }
  EXPECT_TRUE(fade.active);
  EXPECT_FLOAT_EQ(peak, 1);
  EXPECT_EQ(framesAtPeak, 0) << "no pause at full alpha";
}

TEST_F(TextAlphaTest, StoppedTimeHoldsTheFadeAndThenItJumpsAhead) {
  TextAlpha& fade = notice(0.1f, 1, 5, 1);
  seconds(0.3f);
  engine::Time::setTimeScale(0);
  frame();
  const float held = text->color.a;
  ASSERT_LT(held, 0.3f);
  seconds(1);
  EXPECT_FLOAT_EQ(text->color.a, held);
  EXPECT_FALSE(fade.active);
  engine::Time::setTimeScale(1);
  seconds(0.15f);
  // The fade-in needs 0.1 + 1 = 1.1 s. Only about 0.45 s ran at normal speed, so the notice is
  // full just because the stopped second is caught up.
  EXPECT_TRUE(fade.active) << "the steps held back come due together";
}

TEST_F(ArmsTest, MoveScreensSlidesDownToTwiceTheCanvasHeightEvenWithTimeStopped) {
  world.createObject("MenuCanvas").transform().setPosition({0, 100, 0});
  auto& panel = world.createUnborn("StageClear");
  panel.transform().setPosition({0, 500, 0});
  panel.addComponent<MoveScreens>().speed = -1000;  // 20 a frame at the 0.02 s step
  world.bringToLife(panel);
  engine::Time::setTimeScale(0);
  frame();
  EXPECT_FLOAT_EQ(panel.transform().position().y, 480);
  frames(30);
  // The canvas stands at 100, so the floor is 200. The remaining 280 at 20 a frame take 14 frames,
  // and the rest of the 30 show that the panel stays there.
  EXPECT_FLOAT_EQ(panel.transform().position().y, 200) << "held at the floor";
}

class GrowTest : public ArmsTest {
 protected:
  void step() { world.frame(engine::Time::fixedDeltaTime()); }
};

TEST_F(GrowTest, SetScaleGrowsToFullSizeAndStartsAgainOnEachEnabling) {
  auto& o = world.createObject("Pickup");
  auto& grow = o.addComponent<SetScale>();
  EXPECT_EQ(o.transform().localScale(), engine::vec3(0));
  for (int n = 0; n < 17; ++n) step();
  // Each step adds 0.06: 16 steps give 0.96, still short of full size, and the 17th gives 1.02.
  // Only the next step sets exactly 1 and clears the flag.
  EXPECT_NEAR(o.transform().localScale().x, 1.02f, 1e-4f) << "overshoots by less than a step";
  EXPECT_TRUE(grow.active);
  step();
  EXPECT_EQ(o.transform().localScale(), engine::vec3(1));
  EXPECT_FALSE(grow.active);

  grow.setEnabled(false);
  grow.setEnabled(true);
  EXPECT_EQ(o.transform().localScale(), engine::vec3(0));
  EXPECT_TRUE(grow.active);
}

TEST_F(GrowTest, SpawnVanishesInItsFirstStepAndSwitchesTheObjectOff) {
  auto& o = world.createObject("Flash");
  o.transform().setLocalScale({1, 2, 1});
  o.addComponent<Spawn>();
  step();
  EXPECT_EQ(o.transform().localScale(), engine::vec3(0));
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(ArmsTest, TurnOffSwitchesItsObjectOffAfterItsTimerOfGameTime) {
  auto& o = world.createObject("RespawnNotice");
  o.addComponent<TurnOff>();
  seconds(1.9f);
  EXPECT_TRUE(o.activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(o.activeSelf());

  // Switching the object on again starts a new wait of about two seconds, and the five stopped
  // seconds use up none of it.
  o.setActive(true);
  engine::Time::setTimeScale(0);
  seconds(5);
  EXPECT_TRUE(o.activeSelf()) << "stopped time holds it";
  engine::Time::setTimeScale(1);
  seconds(2.1f);
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
