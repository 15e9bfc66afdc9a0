/*
 * Converts points between world, viewport and screen space and derives the matrices for a camera.
 * The conversions all rest on pixelRect(), which follows the current screen size, so nothing is
 * cached here. Screen conversions go through viewport space, and rays start from
 * viewportToWorldPoint. Activation and deactivation add the camera to and remove it from
 * RenderScene, whose list main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

// Covers a camera destroyed while still registered, which would leave a dangling pointer in the
// list.
Camera::~Camera() { RenderScene::remove(*this); }

Camera* Camera::main() {
  for (Camera* c : RenderScene::cameras())
    if (c->gameObject().tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return RenderScene::cameras(); }

vec4 Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  vec4 r = glm::clamp(rect, vec4(0), vec4(1));
  float x0 = r.x * w, y0 = r.y * h;
  // The far edges are cut at the screen border: x 0.5 with width 1 on an 800 pixel wide screen
  // gives 400 pixels, not 800.
  float x1 = std::min(1.0f, r.x + r.z) * w, y1 = std::min(1.0f, r.y + r.w) * h;
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::aspect() const {
  vec4 p = pixelRect();
  // An empty viewport reports 1 to avoid dividing by zero.
  return p.w > 0 ? p.z / p.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The inverse of the camera's pose: the conjugate undoes a unit rotation, and translate applies
  // the negated position first. Scale plays no part.
  glm::mat4 rot = glm::mat4_cast(glm::conjugate(t.rotation()));
  return glm::translate(rot, -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  float n = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, since equal planes would make the depth mapping divide by zero.
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize;
    return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, a, n, f);
}

vec3 Camera::worldToViewportPoint(const vec3& world) const {
  glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = projectionMatrix() * view;
  // In perspective w equals the view depth, so a point in the camera's own plane has no projection
  // and gets the viewport centre. Points behind the camera have negative z and mirrored x and y.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
  return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, view.z};
}

vec3 Camera::viewportToWorldPoint(const vec3& v) const {
  // Half the view height at depth v.z: 60 degrees at depth 10 gives about 5.77. An orthographic
  // view has the same height at every depth.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * math::kDeg2Rad * 0.5f) * v.z;
  float halfW = halfH * aspect();
  vec3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

vec3 Camera::screenToViewportPoint(const vec3& s) const {
  vec4 p = pixelRect();
  return {p.z > 0 ? (s.x - p.x) / p.z : 0, p.w > 0 ? (s.y - p.y) / p.w : 0, s.z};
}

vec3 Camera::viewportToScreenPoint(const vec3& v) const {
  vec4 p = pixelRect();
  return {p.x + v.x * p.z, p.y + v.y * p.w, v.z};
}

vec3 Camera::worldToScreenPoint(const vec3& world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

vec3 Camera::screenToWorldPoint(const vec3& screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(const vec3& v) const {
  vec3 nearPoint = viewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are parallel; perspective rays fan out from the camera's position.
  if (orthographic) return {nearPoint, transform().forward()};
  return {nearPoint, math::normalize(nearPoint - transform().position())};
}

Ray Camera::screenPointToRay(const vec3& screen) const {
  return viewportPointToRay(screenToViewportPoint(screen));
}

void Camera::describe(Fields& f) {
  f("fieldOfView", fieldOfView);
  f("nearClipPlane", nearClipPlane);
  f("farClipPlane", farClipPlane);
  f("rect", rect);
  f("depth", depth);
  f("clearFlags", clearFlags);
  f("backgroundColor", backgroundColor);
  f("cullingMask", cullingMask);
  f("orthographic", orthographic);
  f("orthographicSize", orthographicSize);
}

void Camera::engineActivate() { RenderScene::add(*this); }
void Camera::engineDeactivate() { RenderScene::remove(*this); }

}  // namespace engine
