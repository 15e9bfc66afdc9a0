#pragma once
// Directional, point and spot lights. The first directional light with shadows casts them
// through a shadow map; a cookie texture projected by a directional light (scrolled by
// cookieOffset) darkens the ground in its pattern, as passing clouds do.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
inline constexpr const char* kLightTypeNames[] = {"Spot", "Directional", "Point"};
template <>
struct EnumNames<LightType> {
  static constexpr const char* const* names = kLightTypeNames;
  static constexpr int count = 3;
};
enum class LightShadows { None, Hard, Soft };
inline constexpr const char* kLightShadowNames[] = {"None", "Hard", "Soft"};
template <>
struct EnumNames<LightShadows> {
  static constexpr const char* const* names = kLightShadowNames;
  static constexpr int count = 3;
};

class Light : public Component {
  ENGINE_COMPONENT(Light)
  Light() = default;
  Light(const Light& o) = default;
  ~Light() override;

  LightType lightType = LightType::Point;  // "type" names the component in scene data
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;      // point and spot
  float spotAngle = 30;  // full cone angle, degrees
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
  float shadowBias = 0.05f;
  std::string cookie;    // texture path; empty for none
  float cookieSize = 10;  // world units one repeat of the cookie covers
  vec2 cookieOffset{0, 0};

  const std::shared_ptr<Texture>& cookieTexture() const;

  void describe(Fields& f) override;
  void engineActivate() override;
  void engineDeactivate() override;

 private:
  mutable std::shared_ptr<Texture> cookieTexture_;
  mutable std::string loadedCookie_;
};

}  // namespace engine
