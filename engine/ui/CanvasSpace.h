#pragma once
// Where the local points of a UI element show on screen, and back. Under a screen-space
// canvas the world is the screen (pixels, origin bottom-left); under a world-space canvas the
// element lies in the world and its canvas's camera projects it.
#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/math/Math.h"

namespace engine {

class Camera;
class Canvas;
class Transform;

namespace ui::detail {

struct ElementSpace {
  const Camera* camera = nullptr;  // null: a screen overlay
  glm::mat4 toWorld{1};            // the element's local space to the world
};

// How the elements of one root canvas are drawn: a world-space canvas that faces its camera
// is drawn turned, so its elements' world matrices pass through fix first.
struct CanvasSpace {
  const Camera* camera = nullptr;
  glm::mat4 fix{1};
  ElementSpace of(const Transform& element) const;
};

// The outermost canvas above (or on) an element; null outside every canvas.
Canvas* rootCanvasOf(const Transform& element);
// Nullopt for a world-space canvas without a camera: nothing of it is on screen.
std::optional<CanvasSpace> canvasSpace(const Canvas& root);
std::optional<ElementSpace> elementSpace(const Transform& element);

// A local point on screen; nullopt when it lies behind the camera.
std::optional<vec2> toScreen(const ElementSpace& space, vec2 local);
// The four corners of a local rectangle on screen (bottom-left, bottom-right, top-right,
// top-left); nullopt when any lies behind the camera.
std::optional<std::array<vec2, 4>> cornersOnScreen(const ElementSpace& space, vec2 min, vec2 max);
// A screen point in the element's local plane; nullopt when the camera's ray through it runs
// along the plane or away from it.
std::optional<vec2> toLocal(const ElementSpace& space, vec2 screen);

}  // namespace ui::detail
}  // namespace engine
