/*
 * A four-float colour value whose operators work channel by channel, alpha included, without
 * clamping the result.
 */
#pragma once
#include <glm/glm.hpp>

namespace engine {
// Linear RGBA in [0, 1] (HDR emission may exceed 1).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  glm::vec4 vec() const { return {r, g, b, a}; }
  // Alpha is scaled along with the rest: {1, 1, 1, 1} * 0.5f gives {0.5, 0.5, 0.5, 0.5}.
  friend Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color lerp(const Color& a, const Color& b, float t) {
    // Keeps the blend between its two ends: from black() to clear(), t = 3 counts as 1 and gives
    // alpha 0.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};
}  // namespace engine
