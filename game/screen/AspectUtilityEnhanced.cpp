/*
 * awake() picks the camera and copies the instance's settings into statics, and SetCamera() turns
 * them into a viewport rect, from which the pixel and pointer helpers compute their answers on
 * each call. lateUpdate() refits whenever the screen size differs from fittedFor. Because the
 * state is static, all instances share one camera and one ratio.
 */
#include "game/screen/AspectUtilityEnhanced.h"

#include <algorithm>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/storage/NumberText.h"

namespace {
// These statics outlive the component, so a test would otherwise start with the previous one's
// cameras and fitted size.
engine::ResetOnTest resetAspectStatics([] {
  AspectUtilityEnhanced::_landscapeModeOnly = true;
  AspectUtilityEnhanced::wantedAspectRatio = 16.0f / 9.0f;
  AspectUtilityEnhanced::cam.reset();
  AspectUtilityEnhanced::backgroundCam.reset();
  AspectUtilityEnhanced::fittedFor = {0, 0};
});

// Ratios are compared to two decimals, so a screen a pixel off 16:9 still fills the screen.
float twoDecimals(float v) { return static_cast<float>(static_cast<int>(v * 100)) / 100; }
}  // namespace

void AspectUtilityEnhanced::describe(engine::Fields& f) {
  f("_wantedAspectRatio", _wantedAspectRatio);
  f("landscapeModeOnly", landscapeModeOnly);
}

void AspectUtilityEnhanced::awake() {
  _landscapeModeOnly = landscapeModeOnly;
  engine::Camera* own = gameObject().getComponent<engine::Camera>();
  cam = own ? own : engine::Camera::main();
  if (!cam) {
    engine::log::error("No camera available");
    return;
  }
  engine::log::info("Setting the main camera " + cam->gameObject().name);
  // SetCamera() is static and reads only the static ratio, so the instance's value has to be
  // copied before the call.
  wantedAspectRatio = _wantedAspectRatio;
  SetCamera();
}

void AspectUtilityEnhanced::lateUpdate() {
  if (cam && fittedFor != engine::ivec2(engine::Screen::width(), engine::Screen::height()))
    SetCamera();
}

void AspectUtilityEnhanced::SetCamera() {
  if (!cam) return;
  // Recorded before the returns below; otherwise a full-screen fit would be redone and logged on
  // every lateUpdate().
  fittedFor = {engine::Screen::width(), engine::Screen::height()};
  float w = static_cast<float>(engine::Screen::width());
  float h = static_cast<float>(engine::Screen::height());
  const auto o = engine::Screen::orientation();
  if (o == engine::ScreenOrientation::LandscapeLeft ||
      o == engine::ScreenOrientation::LandscapeRight) {
    engine::log::info("Landscape detected...");
  } else {
    engine::log::info("Portrait detected...?");
    // A 1080 by 1920 portrait screen is measured as 1920 by 1080. The h > w test leaves a wide
    // window alone when its orientation is not reported as landscape.
    if (h > w && _landscapeModeOnly) std::swap(w, h);
  }
  const float current = w / h;
  engine::log::info("currentAspectRatio = " + engine::floatText(current) +
                    ", wantedAspectRatio = " + engine::floatText(wantedAspectRatio));

  if (twoDecimals(current) == twoDecimals(wantedAspectRatio)) {
    cam->rect = {0, 0, 1, 1};
    if (backgroundCam) engine::destroy(backgroundCam->gameObject());
    return;
  }
  if (current > wantedAspectRatio) {
    // Too wide: at 2400 by 1080 with a 16:9 target, k is about 0.2, so x is 0.1 and the width 0.8.
    const float k = 1 - wantedAspectRatio / current;
    cam->rect = {k / 2, 0, 1 - k, 1};
  } else {
    // Too tall: at 1440 by 1080 with a 16:9 target, k is about 0.25, leaving strips of 0.125 on
    // both sides of a height of 0.75.
    const float k = 1 - current / wantedAspectRatio;
    cam->rect = {0, k / 2, 1, 1 - k};
  }
  if (backgroundCam) return;
  auto& object = engine::World::get().createObject("BackgroundCam");
  auto& background = object.addComponent<engine::Camera>();
  // Drawn before every other camera; it clears and draws no layer.
  background.depth = -2147483648.0f;
  background.clearFlags = engine::CameraClearFlags::SolidColor;
  background.backgroundColor = {0, 0, 0, 1};
  background.cullingMask = 0;
  backgroundCam = &background;
}

// With no camera the whole screen counts as the viewport, so the helpers also answer before
// awake().
engine::vec4 AspectUtilityEnhanced::viewport() {
  return cam ? cam->rect : engine::vec4(0, 0, 1, 1);
}

int AspectUtilityEnhanced::screenWidth() {
  return static_cast<int>(viewport().z * static_cast<float>(engine::Screen::width()));
}
int AspectUtilityEnhanced::screenHeight() {
  return static_cast<int>(viewport().w * static_cast<float>(engine::Screen::height()));
}
int AspectUtilityEnhanced::xOffset() {
  return static_cast<int>(viewport().x * static_cast<float>(engine::Screen::width()));
}
int AspectUtilityEnhanced::yOffset() {
  return static_cast<int>(viewport().y * static_cast<float>(engine::Screen::height()));
}

engine::vec4 AspectUtilityEnhanced::screenRect() {
  const engine::vec4 v = viewport();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  return {v.x * w, v.y * h, v.z * w, v.w * h};
}

engine::vec3 AspectUtilityEnhanced::mousePosition() {
  engine::vec3 p = engine::Input::mousePosition();
  p.x -= static_cast<float>(xOffset());
  p.y -= static_cast<float>(yOffset());
  return p;
}

// Stays in full-screen pixels, unlike mousePosition(), which subtracts the viewport's offset.
engine::vec2 AspectUtilityEnhanced::guiMousePosition() {
  const engine::vec4 r = screenRect();
  const engine::vec3 p = engine::Input::mousePosition();
  return {std::clamp(p.x, r.x, r.x + r.z), std::clamp(p.y, r.y, r.y + r.w)};
}
