#pragma once
// A view into the world. Cameras draw in order of depth into their viewport rectangle; the main
// camera is the first enabled camera tagged "MainCamera". Conversions work the same with and
// without graphics, against the Screen's size.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
inline constexpr const char* kCameraClearFlagNames[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
template <>
struct EnumNames<CameraClearFlags> {
  static constexpr const char* const* names = kCameraClearFlagNames;
  static constexpr int count = 4;
};

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
  Camera() = default;
  Camera(const Camera& o) = default;
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  vec4 rect{0, 0, 1, 1};  // viewport x, y, width, height in 0..1 of the screen, origin bottom-left
  float depth = 0;        // lower draws first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  int cullingMask = -1;  // bit per layer
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units

  static Camera* main();
  static std::vector<Camera*> allCameras();

  // The viewport in pixels (x, y, width, height) and its aspect.
  vec4 pixelRect() const;
  float aspect() const;
  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

  // GL-style matrices for a left-handed world (depth -1..1).
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // Viewport: x, y in 0..1 of this camera's rectangle; z is the distance in front of the camera
  // along its view direction, in world units.
  vec3 worldToViewportPoint(const vec3& world) const;
  vec3 viewportToWorldPoint(const vec3& viewport) const;
  // Screen: pixels, origin bottom-left; z as for viewport points.
  vec3 worldToScreenPoint(const vec3& world) const;
  vec3 screenToWorldPoint(const vec3& screen) const;
  vec3 screenToViewportPoint(const vec3& screen) const;
  vec3 viewportToScreenPoint(const vec3& viewport) const;
  // From the near plane through the point, unit direction.
  Ray viewportPointToRay(const vec3& viewport) const;
  Ray screenPointToRay(const vec3& screen) const;

  void describe(Fields& f) override;
  void engineActivate() override;
  void engineDeactivate() override;
};

}  // namespace engine
