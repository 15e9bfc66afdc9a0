/*
 * Checks the screen size, the orientation and the fixed-step main loop on headless platforms,
 * without a window. Screen is read through static calls, so creating a platform is enough to give
 * it a size. The loop tests pass a platform, a World and RunOptions to runMainLoop, then judge the
 * run by its return value, by Time and by the world's quitting flag.
 */
#include "engine/app/Screen.h"

#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(Screen, HeadlessHasTheGivenSizeAndTakesNewResolutionsAtOnce) {
  ProcessState::reset();
  auto p = Platform::createHeadless(800, 600);
  EXPECT_FALSE(p->hasGraphics());
  EXPECT_EQ(p->backendName(), "null");
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  Screen::setResolution(540, 960, true);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_TRUE(Screen::fullScreen());
  // With no orientation set, the size decides: 800x600 is wider than tall and reads as
  // LandscapeLeft, 540x960 as Portrait.
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  Screen::setOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
  Screen::setResolution(0, 100, false);  // ignored
  EXPECT_EQ(Screen::width(), 540);
  // The reset drops the LandscapeRight set above.
  ProcessState::reset();
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST(Screen, HeadlessWithoutGraphicsRefusesScreenshots) {
  auto p = Platform::createHeadless(64, 64, Graphics::None);
  EXPECT_FALSE(p->screenshot("/tmp/never-written.png"));
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_FALSE(p->readPixels(px, w, h));
}

TEST(MainLoop, RunsTheRequestedFramesAtTheFixedStepThenQuits) {
  auto p = Platform::createHeadless(64, 64);
  World world;
  p->attach(world);
  RunOptions o;
  o.maxFrames = 7;
  o.fixedDeltaTime = 0.05f;
  EXPECT_EQ(runMainLoop(*p, world, o), 0);
  EXPECT_EQ(Time::frameCount(), 7);
  // Seven frames of 0.05 s add up to 0.35 s, with a tolerance for float rounding.
  EXPECT_NEAR(Time::time(), 0.35f, 1e-4f);
  EXPECT_TRUE(world.isQuitting());
}

TEST(MainLoop, AFailedScreenshotFailsTheRun) {
  auto p = Platform::createHeadless(64, 64);
  World world;
  RunOptions o;
  o.maxFrames = 3;
  o.fixedDeltaTime = 0.02f;
  o.screenshotPath = "/tmp/rotorlance-no-graphics.png";
  // The capture falls within the three frames, but this platform has no graphics to capture, so
  // the run returns 1.
  o.screenshotFrame = 2;
  EXPECT_EQ(runMainLoop(*p, world, o), 1);
}

}  // namespace
