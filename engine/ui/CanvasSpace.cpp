/*
 * Maps points between a UI element's local plane and screen pixels. elementSpace() finds the
 * outermost canvas and bundles its camera, if any, with the element's matrix; toScreen(),
 * cornersOnScreen() and toLocal() then work from that bundle alone. A null camera means that world
 * coordinates already are screen pixels.
 */
#include "engine/ui/CanvasSpace.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine::ui::detail {

ElementSpace CanvasSpace::of(const Transform& element) const {
  return {camera, fix * element.localToWorldMatrix()};
}

Canvas* rootCanvasOf(const Transform& element) {
  Canvas* root = nullptr;
  // The walk goes on past the first canvas found, so the last one stored is the outermost.
  for (const Transform* t = &element; t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
  return root;
}

std::optional<CanvasSpace> canvasSpace(const Canvas& root) {
  if (!root.isWorldSpace()) return CanvasSpace{};
  const Camera* camera = root.eventCamera();
  if (!camera) return std::nullopt;
  CanvasSpace space{camera, glm::mat4(1)};
  if (root.faceCamera) {
    const Transform& t = root.transform();
    glm::mat4 drawn = glm::translate(glm::mat4(1), t.position()) *
                      glm::mat4_cast(camera->transform().rotation()) *
                      glm::scale(glm::mat4(1), t.lossyScale());
    // Undoes the canvas's own matrix and applies the turned one. For an element at M * R, with M
    // the canvas's matrix, the result is drawn * R, so elements keep their places relative to the
    // canvas.
    space.fix = drawn * glm::inverse(t.localToWorldMatrix());
  }
  return space;
}

std::optional<ElementSpace> elementSpace(const Transform& element) {
  Canvas* root = rootCanvasOf(element);
  if (!root) return ElementSpace{nullptr, element.localToWorldMatrix()};
  auto space = canvasSpace(*root);
  if (!space) return std::nullopt;
  return space->of(element);
}

std::optional<vec2> toScreen(const ElementSpace& space, vec2 local) {
  vec3 world(space.toWorld * glm::vec4(local, 0, 1));
  if (!space.camera) return vec2(world);
  vec3 s = space.camera->worldToScreenPoint(world);
  // A point must lie beyond the near plane to count as on screen.
  if (s.z <= space.camera->nearClipPlane) return std::nullopt;
  return vec2(s);
}

std::optional<std::array<vec2, 4>> cornersOnScreen(const ElementSpace& space, vec2 min, vec2 max) {
  const vec2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  std::array<vec2, 4> out;
  for (int i = 0; i < 4; ++i) {
    auto p = toScreen(space, local[i]);
    if (!p) return std::nullopt;
    out[i] = *p;
  }
  return out;
}

std::optional<vec2> toLocal(const ElementSpace& space, vec2 screen) {
  const glm::mat4 toLocal = glm::inverse(space.toWorld);
  if (!space.camera) {
    // Screen points lie in the element's own plane, which for overlays is the plane of its z.
    vec3 origin(space.toWorld[3]);
    return vec2(toLocal * glm::vec4(screen, origin.z, 1));
  }
  Ray ray = space.camera->screenPointToRay(vec3(screen, 0));
  vec3 origin(space.toWorld[3]);
  vec3 across(space.toWorld * glm::vec4(1, 0, 0, 0)), up(space.toWorld * glm::vec4(0, 1, 0, 0));
  vec3 normal = glm::cross(across, up);
  if (glm::dot(normal, normal) < 1e-20f) return std::nullopt;  // squashed flat
  float facing = glm::dot(ray.direction, normal);
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  // The length of the normal cancels out, so it needs no normalizing: a plane 5 ahead with normal
  // (0, 0, 2) and ray direction (0, 0, 1) gives 10 / 2 = 5.
  float distance = glm::dot(origin - ray.origin, normal) / facing;
  if (distance < 0) return std::nullopt;
  return vec2(toLocal * glm::vec4(ray.point(distance), 1));
}

}  // namespace engine::ui::detail
