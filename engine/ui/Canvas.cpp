/*
 * Works out the scale of overlay canvases, finds a canvas's place in the hierarchy and its camera,
 * and keeps the UI system informed. Waking registers a canvas and destruction removes it;
 * switching it on or off marks its tree for a new layout.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Copies the settings alone. layout_ and scale_ keep their defaults, because the gathered pointers
// belong to the tree of the source canvas.
Canvas::Canvas(const Canvas& o)
    : Component(o),
      renderMode(o.renderMode),
      sortingOrder(o.sortingOrder),
      uiScaleMode(o.uiScaleMode),
      scaleFactor(o.scaleFactor),
      referenceResolution(o.referenceResolution),
      screenMatchMode(o.screenMatchMode),
      matchWidthOrHeight(o.matchWidthOrHeight),
      worldCamera(o.worldCamera),
      faceCamera(o.faceCamera) {}

float Canvas::scaleFor(vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  if (screenMatchMode == ScreenMatchMode::Expand)
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms gives a geometric mean: an 1600x600 screen against 800x600 has logs 1 and
  // 0, so match 0.5 yields exp2(0.5), about 1.41, where a plain average would give 1.5.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

Camera* Canvas::eventCamera() const {
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::forceUpdateCanvases() { ui::layout(); }

void Canvas::describe(Fields& f) {
  f("renderMode", renderMode);
  f("sortingOrder", sortingOrder);
  f("uiScaleMode", uiScaleMode);
  f("scaleFactor", scaleFactor);
  f("referenceResolution", referenceResolution);
  f("screenMatchMode", screenMatchMode);
  f("matchWidthOrHeight", matchWidthOrHeight);
  f("worldCamera", worldCamera);
  f("faceCamera", faceCamera);
}

void Canvas::engineAwake() { ui::detail::addCanvas(*this); }
// Switching a canvas on or off changes what its root gathers (a nested one hides its tree).
void Canvas::engineActivate() { ui::detail::markDirty(transform()); }
void Canvas::engineDeactivate() { ui::detail::markDirty(transform()); }
void Canvas::engineDestroy() { ui::detail::removeCanvas(*this); }

}  // namespace engine
