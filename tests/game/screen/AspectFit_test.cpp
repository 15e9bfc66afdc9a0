// Fitting the picture to 16:9 on screens of other shapes: the viewport, the black background
// camera, the cropping camera's bars and the bar colour.
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/LetterboxAverageColor.h"
#include "game/screen/AspectUtilityEnhanced.h"
#include "game/screen/CameraCrop.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using engine::vec4;

// Fits cameras to 16:9 at chosen screen sizes and compares their viewports, given as x, y, width
// and height in fractions of the screen. Two components are covered: one shrinks the viewport and
// adds a black background camera through static state, the other also moves four bar rectangles.
// Both are checked on their first fit, on a direct call and on a resize they have to notice
// themselves. Screen size and the static camera references outlast a single object, so the tests
// set or clear them before they rely on them. A last test covers the component that colours the
// bars.
void expectRect(const vec4& got, const vec4& want, const std::string& where, float tol = 1e-4f) {
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], tol) << where << " component " << k;
}

class AspectTest : public arms_testing::ArmsTest {
 protected:
  // The resolution belongs to the whole process, so it is put back for whichever test runs next.
  ~AspectTest() override { engine::Screen::setResolution(1280, 720, false); }
  engine::Camera& fitted(int w, int h, bool landscapeOnly = true) {
    engine::Screen::setResolution(w, h, false);
    // The object is held back until landscapeModeOnly is set, because the first fit happens as it
    // comes to life and already reads that choice.
    auto& o = world.createUnborn("CameraPersp");
    auto& cam = o.addComponent<engine::Camera>();
    o.addComponent<AspectUtilityEnhanced>().landscapeModeOnly = landscapeOnly;
    world.bringToLife(o);
    return cam;
  }
  int backgrounds() const { return count("BackgroundCam"); }
};

TEST_F(AspectTest, ViewportKeepsSixteenByNineOnEveryShapeOfScreen) {
  struct Case {
    int w, h;
    bool landscapeOnly;
    vec4 viewport;
    bool background;
  };
  const Case cases[] = {
      {2400, 1080, true, {0.1f, 0, 0.8f, 1}, true},         // wide phone: bars left and right
      {1024, 768, true, {0, 0.125f, 1, 0.75f}, true},       // 4:3: bars above and below
      {1920, 1080, true, {0, 0, 1, 1}, false},              // exact
      {1280, 721, true, {0, 0, 1, 1}, false},               // 1.7753 cuts to 1.77 as well
      {1080, 1920, true, {0, 0, 1, 1}, false},              // portrait measured as landscape
      {1080, 1920, false, {0, 0.3418f, 1, 0.3164f}, true},  // portrait as it stands
  };
  // The shorter side is scaled by the ratio of the aspects. For 2400x1080 that is 1.7778 / 2.2222
  // = 0.8 of the width, with (1 - 0.8) / 2 = 0.1 left on each side. For 1024x768 it is 1.3333 /
  // 1.7778 = 0.75 of the height, with 0.125 above and below.
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h);
    engine::Camera& cam = fitted(c.w, c.h, c.landscapeOnly);
    expectRect(cam.rect, c.viewport, where);
    EXPECT_EQ(backgrounds(), c.background ? 1 : 0) << where;
    // Each case starts from a screen with no camera and no background camera.
    engine::destroy(cam.gameObject());
    if (AspectUtilityEnhanced::backgroundCam)
      engine::destroy(AspectUtilityEnhanced::backgroundCam->gameObject());
    // Lets the destroyed cameras go before the next case counts background cameras by name.
    frame();
  }
}

TEST_F(AspectTest, BackgroundCameraClearsBlackBehindEverythingAndDrawsNothing) {
  fitted(2400, 1080);
  ASSERT_TRUE(AspectUtilityEnhanced::backgroundCam);
  const engine::Camera& bg = *AspectUtilityEnhanced::backgroundCam;
  EXPECT_EQ(bg.gameObject().name, "BackgroundCam");
  // This is -2^31, which a float holds exactly, so the plain equality is sound. Cameras with a
  // lower depth draw first, which keeps the black behind the picture.
  EXPECT_EQ(bg.depth, -2147483648.0f);
  EXPECT_EQ(bg.clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(bg.backgroundColor, engine::Color(0, 0, 0, 1));
  EXPECT_EQ(bg.cullingMask, 0);
  // Pixels are truncated: 0.8 of 2400 in floats is a hair under 1920.
  EXPECT_NEAR(AspectUtilityEnhanced::screenWidth(), 1920, 1);
  EXPECT_NEAR(AspectUtilityEnhanced::xOffset(), 240, 1);
  EXPECT_EQ(AspectUtilityEnhanced::screenHeight(), 1080);
  expectRect(AspectUtilityEnhanced::screenRect(), {240, 0, 1920, 1080}, "pixels", 0.01f);

  // Fitting again on another odd screen keeps the one background camera.
  engine::Screen::setResolution(1024, 768, false);
  AspectUtilityEnhanced::SetCamera();
  frame();
  EXPECT_EQ(backgrounds(), 1);
  // The new bars take 0.125 of the 768 rows, which is 96 pixels.
  EXPECT_EQ(AspectUtilityEnhanced::yOffset(), 96);

  // A 16:9 screen needs none: the one left from before goes.
  engine::Screen::setResolution(1920, 1080, false);
  AspectUtilityEnhanced::SetCamera();
  frame();
  EXPECT_EQ(backgrounds(), 0);
  expectRect(AspectUtilityEnhanced::cam->rect, {0, 0, 1, 1}, "full");
}

TEST_F(AspectTest, LogsWhatItFoundAndWithoutACameraChangesNothing) {
  engine::log::clearCaptured();
  fitted(2400, 1080);
  EXPECT_TRUE(engine::log::contains("Setting the main camera CameraPersp"));
  EXPECT_TRUE(engine::log::contains("Landscape detected..."));
  bool ratios = false;
  // Only the leading digits are compared, since the last printed ones depend on float rounding.
  // The search with position 0 demands that the line begins with the text.
  for (const auto& line : engine::log::captured())
    ratios |= line.text.rfind("currentAspectRatio = 2.22222", 0) == 0 &&
              line.text.find(", wantedAspectRatio = 1.77777") != std::string::npos;
  EXPECT_TRUE(ratios);

  engine::log::clearCaptured();
  auto& lonely = world.createUnborn("NoCamera");
  lonely.addComponent<AspectUtilityEnhanced>();
  // The static reference may still hold the camera fitted above. It has to be cleared before the
  // object comes to life, or the component would have a camera to work with.
  AspectUtilityEnhanced::cam.reset();
  world.bringToLife(lonely);
  ASSERT_FALSE(engine::log::captured().empty());
  EXPECT_EQ(engine::log::captured().back().level, engine::LogLevel::Error);
  EXPECT_EQ(engine::log::captured().back().text, "No camera available");
}

class CropTest : public AspectTest {
 protected:
  engine::RectTransform& bar(const char* name, engine::vec2 min, engine::vec2 max) {
    // The object is built with a RectTransform in place of the plain transform, and only that
    // makes the cast on the next line valid.
    auto& o = world.createObject(name, nullptr, std::make_unique<engine::RectTransform>());
    auto& r = static_cast<engine::RectTransform&>(o.transform());
    r.setAnchors(min, max);
    return r;
  }
  CameraCrop& crop(int w, int h, bool vertical) {
    engine::Screen::setResolution(w, h, false);
    auto& o = world.createObject("Cropped");
    camera = &o.addComponent<engine::Camera>();
    auto& c = o.addComponent<CameraCrop>();
    c.useVerticalLetterbox = vertical;
    // Each bar starts out covering half of the canvas, so an anchor that the crop moves, or fails
    // to move, is plain to see.
    c.LetterboxR = &bar("R", {0.5f, 0}, {1, 1});
    c.LetterboxL = &bar("L", {0, 0}, {0.5f, 1});
    c.LetterboxT = &bar("T", {0, 0.5f}, {1, 1});
    c.LetterboxB = &bar("B", {0, 0}, {1, 0.5f});
    frame();
    return c;
  }
  engine::Camera* camera = nullptr;
};

TEST_F(CropTest, PillarboxOnAWideScreenOnlyWithVerticalBars) {
  CameraCrop& c = crop(2400, 1080, true);
  expectRect(camera->rect, {0.1f, 0, 0.8f, 1}, "pillarbox");
  // The viewport leaves 0.1 free on each side: the right bar begins at 1 - 0.1 = 0.9 and the left
  // one ends at 0.1.
  EXPECT_NEAR(c.LetterboxR->anchorMin().x, 0.9f, 1e-5f);
  EXPECT_EQ(c.LetterboxR->anchorMax(), engine::vec2(1, 1)) << "the other anchor stays";
  EXPECT_NEAR(c.LetterboxL->anchorMax().x, 0.1f, 1e-5f);
  EXPECT_EQ(c.LetterboxL->anchorMax().y, 1);

  c.useVerticalLetterbox = false;
  // The earlier crop left 0.8 in the rectangle, so it is reset first. Otherwise a call that does
  // nothing could not be told from one that crops again.
  camera->rect = {0, 0, 1, 1};
  c.UpdateCrop();
  expectRect(camera->rect, {0, 0, 1, 1}, "left alone without vertical bars");
}

TEST_F(CropTest, LetterboxOnANarrowScreenAndNothingJustBelowSixteenByNine) {
  CameraCrop& c = crop(1024, 768, false);
  expectRect(camera->rect, {0, 0.125f, 1, 0.75f}, "letterbox");
  EXPECT_EQ(c.LetterboxT->anchorMin(), engine::vec2(0, 0.875f));
  EXPECT_EQ(c.LetterboxB->anchorMax(), engine::vec2(1, 0.125f));

  // 1.77775 lies between the fixed 1.7777 and 16:9: nothing changes.
  camera->rect = {0.3f, 0.3f, 0.4f, 0.4f};
  engine::Screen::setResolution(35555, 20000, false);
  c.UpdateCrop();
  expectRect(camera->rect, {0.3f, 0.3f, 0.4f, 0.4f}, "just below 16:9");
  engine::Screen::setResolution(1920, 1080, false);
  c.UpdateCrop();
  expectRect(camera->rect, {0, 0, 1, 1}, "exactly 16:9");
}

TEST_F(CropTest, AResizedWindowIsFittedAgainInItsNextFrame) {
  // The window turns from wide to 4:3 and back to 16:9 mid-level, as a desktop window can.
  engine::Camera& cam = fitted(2400, 1080);
  CameraCrop& c = crop(2400, 1080, true);
  engine::Screen::setResolution(1024, 768, false);
  // Nobody calls SetCamera or UpdateCrop here, so both components have to notice the new size in
  // their own frame.
  frame();
  expectRect(cam.rect, {0, 0.125f, 1, 0.75f}, "fitter on 4:3");
  expectRect(camera->rect, {0, 0.125f, 1, 0.75f}, "crop on 4:3");
  // The bar's left anchor now meets its right one at 1, so it has no width. Without this the old
  // side bars would cover part of the 4:3 picture.
  EXPECT_EQ(c.LetterboxR->anchorMin().x, 1) << "the pillarbox bars closed";
  EXPECT_EQ(c.LetterboxL->anchorMax().x, 0);
  EXPECT_EQ(c.LetterboxT->anchorMin(), engine::vec2(0, 0.875f));

  engine::Screen::setResolution(1920, 1080, false);
  frame();
  expectRect(cam.rect, {0, 0, 1, 1}, "fitter on 16:9");
  expectRect(camera->rect, {0, 0, 1, 1}, "crop on 16:9");
  EXPECT_EQ(c.LetterboxT->anchorMin().y, 1) << "no bar over the picture";
  EXPECT_EQ(c.LetterboxB->anchorMax().y, 0);
  EXPECT_EQ(backgrounds(), 0);
}

TEST_F(AspectTest, LetterboxPainterColoursEveryBarInTheLevelsColour) {
  auto& painterObject = world.createUnborn("Letterbox");
  auto& painter = painterObject.addComponent<LetterboxAverageColor>();
  std::vector<engine::Image*> bars;
  for (const char* name : {"BarLeft", "BarRight"}) {
    bars.push_back(&world.createObject(name).addComponent<engine::Image>());
    painter.letterboxes.emplace_back(bars.back());
  }
  // The bar list is filled before the object comes to life, but the colour is set after it, so the
  // painting has to happen in the first frame.
  world.bringToLife(painterObject);
  ASSERT_EQ(LetterboxAverageColor::i.get(), &painter);
  painter.color = engine::Color(0.8f, 0.6f, 0.3f, 1);  // the level's look, before the first frame
  frame();
  for (auto* b : bars) EXPECT_EQ(b->color, engine::Color(0.8f, 0.6f, 0.3f, 1));
}

}  // namespace
