/*
 * start() finds the camera, and UpdateCrop() compares the screen's aspect with the target, then
 * writes the viewport rect and the bars' anchors together. lateUpdate() calls it again when the
 * size differs from croppedFor_; without a camera that size stays unrecorded and nothing is
 * cropped.
 */
#include "game/screen/CameraCrop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"

namespace {
// The tolerance is relative, since computed ratios such as 1920/1080 and 16/9 need not match bit
// for bit; the tiny absolute floor covers values near zero.
bool approximately(float a, float b) {
  return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                    8 * std::numeric_limits<float>::min());
}
}  // namespace

void CameraCrop::describe(engine::Fields& f) {
  f("targetAspect", targetAspect);
  f("useVerticalLetterbox", useVerticalLetterbox);
  f("LetterboxR", LetterboxR);
  f("LetterboxL", LetterboxL);
  f("LetterboxT", LetterboxT);
  f("LetterboxB", LetterboxB);
  f("_camera", _camera);
}

void CameraCrop::operations(engine::Operations<CameraCrop>& ops) {
  ops("UpdateCrop", &CameraCrop::UpdateCrop);
}

void CameraCrop::start() {
  _camera = gameObject().getComponent<engine::Camera>();
  UpdateCrop();
}

void CameraCrop::lateUpdate() {
  if (croppedFor_ != engine::ivec2(engine::Screen::width(), engine::Screen::height())) UpdateCrop();
}

void CameraCrop::UpdateCrop() {
  if (!_camera) return;
  const engine::ivec2 screen(engine::Screen::width(), engine::Screen::height());
  // croppedFor_ is still zero on the first run, so the bars keep their initial anchors then.
  if (croppedFor_ != engine::ivec2(0, 0) && croppedFor_ != screen) {
    // Fitting again after a resize: the bars of the last shape close first.
    if (LetterboxR) LetterboxR->setAnchorMin({1, LetterboxR->anchorMin().y});
    if (LetterboxL) LetterboxL->setAnchorMax({0, LetterboxL->anchorMax().y});
    if (LetterboxT) LetterboxT->setAnchorMin({LetterboxT->anchorMin().x, 1});
    if (LetterboxB) LetterboxB->setAnchorMax({LetterboxB->anchorMax().x, 0});
  }
  croppedFor_ = screen;
  const float s =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float t = targetAspect.x / targetAspect.y;
  engine::vec4& view = _camera->rect;
  if (approximately(s, t)) {
    view = {0, 0, 1, 1};
    return;
  }
  if (s > t && useVerticalLetterbox) {
    // At 2400 by 1080 and 16:9, t / s is about 0.8: the view spans 0.1 to 0.9.
    view = {(1 - t / s) / 2, 0, t / s, 1};
    if (LetterboxR) LetterboxR->setAnchorMin({view.x + view.z, 0});
    if (LetterboxL) LetterboxL->setAnchorMax({view.x, 1});
  } else if (s < 1.7777f) {
    // The fixed 1.7777, not the target: a screen just under 16:9 is left alone.
    view = {0, (1 - s / t) / 2, 1, s / t};
    // On a 4:3 screen with a 16:9 target the view is 0.75 high from 0.125, so the top bar starts
    // at 0.875.
    if (LetterboxT) LetterboxT->setAnchorMin({0, view.y + view.w});
    if (LetterboxB) LetterboxB->setAnchorMax({1, view.y});
  }
}
