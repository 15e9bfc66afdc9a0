// Offscreen OpenGL: a few scenes rendered for real and read back. Skipped where no GL context
// can be made.
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDraw.h"
#include "engine/render/gl/EglOffscreen.h"

using namespace engine;

namespace {

// One platform, and with it one GL context, serves the whole suite, while each test gets a fresh
// world and camera. Tests place boxes, call render() and compare pixels of the 160 x 120 image.
class GlRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    {
      // A machine without any offscreen context skips; one whose renderer will not start on
      // a context that works (a shader that does not compile) fails.
      gl::EglOffscreen probe;
      std::string error;
      contextAvailable = probe.create(error);
    }
    // The probe's scope has ended, so its context is gone before the platform makes its own.
    // release() hands the platform to a raw pointer that TearDownTestSuite deletes.
    platform = Platform::createHeadless(160, 120, Graphics::Offscreen).release();
  }
  static void TearDownTestSuite() {
    delete platform;
    // Derived fixtures are suites of their own and run the set-up again on the same static
    // pointer.
    platform = nullptr;
  }
  void SetUp() override {
    // The skip returns from SetUp at once, leaving world and cam null. TearDown still runs, and
    // resetting a null world does nothing.
    if (!contextAvailable) GTEST_SKIP() << "no offscreen OpenGL context here";
    ASSERT_TRUE(platform->hasGraphics())
        << "an OpenGL context exists but the renderer did not start";
    ProcessState::reset();
    Screen::setResolution(160, 120, false);
    uiDrawLists().clear();
    world = std::make_unique<World>();
    // The platform outlives each world, so every new one has to be attached before it can be
    // drawn.
    platform->attach(*world);
    auto& camObject = world->createObject("Camera");
    camObject.tag = "MainCamera";
    cam = &camObject.addComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // Opaque blue marks the pixels that nothing has covered.
    cam->backgroundColor = {0, 0, 1, 1};
    camObject.transform().setPosition({0, 0, -5});
  }
  void TearDown() override {
    uiDrawLists().clear();
    world.reset();
    ProcessState::reset();
  }
  // Each box gets a material of its own, so colouring one leaves the others alone. No mesh is
  // chosen, which means the renderer's default shape has to be the box.
  MeshRenderer& box(vec3 at, Color c, ShaderKind shader = ShaderKind::Unlit) {
    auto& o = world->createObject("Box");
    o.transform().setPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(shader);
    m->setColor(c);
    r.setSharedMaterial(m);
    return r;
  }
  // Advances the world, presents the image, then reads it back, in that order. The function has to
  // return void because ASSERT_TRUE leaves it with a bare return, and the calling test carries on.
  void render() {
    world->frame(1 / 60.0f);
    platform->present();
    ASSERT_TRUE(platform->readPixels(pixels, width, height));
  }
  Color pixel(int x, int y) const {
    // Pixels are four bytes each in rows without padding: (80, 60) starts at (60 * 160 + 80) * 4 =
    // 38720.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  static void expectColor(Color got, Color want, const char* where) {
    // A tolerance of 0.03 is between 7 and 8 steps of a colour byte, enough for rounding but not
    // for a wrong colour.
    EXPECT_NEAR(got.r, want.r, 0.03f) << where;
    EXPECT_NEAR(got.g, want.g, 0.03f) << where;
    EXPECT_NEAR(got.b, want.b, 0.03f) << where;
  }

  static Platform* platform;
  static bool contextAvailable;
  std::unique_ptr<World> world;
  Camera* cam = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};
Platform* GlRenderTest::platform = nullptr;
bool GlRenderTest::contextAvailable = false;

TEST_F(GlRenderTest, AnUnlitBoxShowsItsColourOverTheBackground) {
  box({0, 0, 0}, {1, 0, 0, 1});
  render();
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 120);
  expectColor(pixel(80, 60), {1, 0, 0}, "centre");
  expectColor(pixel(2, 2), {0, 0, 1}, "corner");
}

TEST_F(GlRenderTest, LightingDependsOnTheFaceTowardTheSun) {
  auto& sun = world->createObject("Sun").addComponent<Light>();
  sun.lightType = LightType::Directional;
  sun.transform().setForward({0, 0, 1});  // shining the way the camera looks
  // Without ambient light a face turned away from the sun comes out black, which the second half
  // of the test depends on.
  RenderSettings::ambientLight = {0, 0, 0, 1};
  box({0, 0, 0}, {1, 1, 1, 1}, ShaderKind::Lit);
  render();
  expectColor(pixel(80, 60), {1, 1, 1}, "lit face");
  sun.transform().setForward({0, 0, -1});  // now from behind the box
  render();
  expectColor(pixel(80, 60), {0, 0, 0}, "unlit face");
}

TEST_F(GlRenderTest, TheCullingMaskHidesLayersAndFogCoversDistance) {
  MeshRenderer& hidden = box({0, 0, 0}, {1, 0, 0, 1});
  hidden.gameObject().layer = 8;
  // All bits but the eighth, so layer 8 alone is hidden.
  cam->cullingMask = ~(1 << 8);
  render();
  expectColor(pixel(80, 60), {0, 0, 1}, "hidden layer");

  // All layers are visible again. The box has to be drawn for the fog to show, since the second
  // check expects green where the first saw plain background.
  cam->cullingMask = -1;
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 1, 0, 1};
  RenderSettings::fogStartDistance = 0.5f;
  // The box's front face is 4.5 from the camera, well past the end distance of 2, so fog replaces
  // its colour completely.
  RenderSettings::fogEndDistance = 2;
  render();
  expectColor(pixel(80, 60), {0, 1, 0}, "fully fogged");
}

TEST_F(GlRenderTest, CamerasDrawInDepthOrderIntoTheirRectangles) {
  box({0, 0, 0}, {1, 0, 0, 1});
  auto& second = world->createObject("Inset").addComponent<Camera>();
  second.transform().setPosition({0, 0, -5});
  second.rect = {0.5f, 0, 0.5f, 1};
  // The higher depth draws second. Drawn first, its yellow half would be wiped by the main
  // camera's clear of the whole screen.
  second.depth = 1;
  second.clearFlags = CameraClearFlags::SolidColor;
  second.backgroundColor = {1, 1, 0, 1};
  second.cullingMask = 0;  // clears its half and draws nothing
  render();
  expectColor(pixel(40, 60), {0, 0, 1}, "left half: the main camera's background");
  expectColor(pixel(120, 60), {1, 1, 0}, "right half: the inset camera");
}

TEST_F(GlRenderTest, TheUiDrawsOverTheCamerasInSortingOrder) {
  box({0, 0, 0}, {1, 0, 0, 1});
  UiDrawList back, front;
  back.sortingOrder = 5;
  front.sortingOrder = 10;
  UiDrawItem white;
  white.quad.min = {0, 0};
  white.quad.max = {40, 40};
  white.quad.color = {1, 1, 1, 1};
  UiDrawItem green = white;
  green.quad.color = {0, 1, 0, 1};
  green.quad.max = {20, 20};
  front.items.push_back(green);
  back.items.push_back(white);
  // If the lists were drawn as they stand, the white square would come last and cover the green
  // one at (10, 10).
  uiDrawLists() = {front, back};  // listed out of order on purpose
  render();
  expectColor(pixel(10, 10), {0, 1, 0}, "front list on top");
  expectColor(pixel(30, 30), {1, 1, 1}, "back list");
  expectColor(pixel(80, 60), {1, 0, 0}, "scene untouched");
}

TEST_F(GlRenderTest, ScreenshotsAreWritten) {
  box({0, 0, 0}, {1, 0, 0, 1});
  render();
  std::string path = ::testing::TempDir() + "rotorlance-shot.png";
  // Removes any earlier shot, so that a file found afterwards was written by this run.
  std::remove(path.c_str());
  EXPECT_TRUE(platform->screenshot(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG signature carries the letters PNG from its second byte on.
  EXPECT_EQ(sig[1], 'P');
  EXPECT_FALSE(platform->screenshot("/nonexistent-dir/shot.png"));
}

TEST_F(GlRenderTest, AFittedViewportClipsClearingAndDrawingAndTheBackgroundCameraFillsTheRest) {
  // A box far wider than the view: only the viewport may show it.
  box({0, 0, 0}, {1, 0, 0, 1}).transform().setLocalScale({40, 3, 1});
  // The viewport covers columns 40 to 120 of 160, so the samples at 20 and 140 lie outside it.
  cam->rect = {0.25f, 0, 0.5f, 1};
  auto& background = world->createObject("BackgroundCam").addComponent<Camera>();
  // The lowest depth makes this camera draw before the other one. Later, its full-screen black
  // clear would erase the viewport.
  background.depth = -2147483648.0f;
  background.clearFlags = CameraClearFlags::SolidColor;
  background.backgroundColor = {0, 0, 0, 1};
  background.cullingMask = 0;
  render();
  expectColor(pixel(80, 60), {1, 0, 0}, "the box inside the viewport");
  // At distance 4.5 the box's half height of 1.5 covers about 35 pixels, so it ends near row 95
  // and row 110 shows the clear colour.
  expectColor(pixel(80, 110), {0, 0, 1}, "the viewport's own clear colour above it");
  expectColor(pixel(20, 60), {0, 0, 0}, "left strip");
  expectColor(pixel(140, 60), {0, 0, 0}, "right strip");
}

class GlLightTest : public GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    // A skip in the base SetUp returns only from that function. Going on would use a world that
    // was never made.
    if (IsSkipped()) return;
    // Has to follow the base SetUp, which resets the process-wide state.
    RenderSettings::ambientLight = {0, 0, 0, 1};
    sun = &world->createObject("Sun").addComponent<Light>();
    sun->lightType = LightType::Directional;
    sun->transform().setForward({0, 0, 1});  // along the view, onto the box's front face
    box({0, 0, 0}, {1, 1, 1, 1}, ShaderKind::Lit);
  }
  // Renders a new frame on each call, so changes to the sun show. The box and the light are white,
  // so one channel is enough to measure brightness.
  float centre() {
    render();
    return pixel(80, 60).r;
  }
  Light* sun = nullptr;
};

TEST_F(GlLightTest, BrightnessFollowsTheIntensityAndASwitchedOffLightGivesNone) {
  for (float intensity : {1.0f, 0.5f, 0.25f}) {
    sun->intensity = intensity;
    EXPECT_NEAR(centre(), intensity, 0.03f) << intensity;
  }
  sun->setEnabled(false);
  EXPECT_NEAR(centre(), 0, 0.03f);
}

TEST_F(GlLightTest, TheCookieShadesByItsOffsetAndAMissingOneLightsPlainly) {
  // Two texels, black then white: the face's middle samples whichever the offset lands on.
  const std::string file = ::testing::TempDir() + "rotorlance-cookie.png";
  std::string error;
  ASSERT_TRUE(writePng(file, {0, 0, 0, 255, 255, 255, 255, 255}, 2, 1, error)) << error;
  sun->cookie = file;
  // The cookie spans 10 units and the box's face only 1, so the face stays well inside a single
  // texel.
  sun->cookieSize = 10;
  // With two texels across, 0.25 is the middle of the black one and 0.75 the middle of the white
  // one.
  sun->cookieOffset = {0.25f, 0.5f};
  EXPECT_LT(centre(), 0.1f) << "under the black texel";
  sun->cookieOffset = {0.75f, 0.5f};
  EXPECT_GT(centre(), 0.9f) << "drifted under the white one";

  // Cleared so that the first message found below belongs to the missing cookie.
  log::clearCaptured();
  sun->cookie = "textures/no-such-cookie.png";
  EXPECT_GT(centre(), 0.9f);
  EXPECT_NE(log::captured().size(), 0u);
  EXPECT_NE(log::captured().front().text.find("textures/no-such-cookie.png"), std::string::npos);
  std::remove(file.c_str());
}

}  // namespace
