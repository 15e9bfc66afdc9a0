#pragma once
#include "engine/math/Math.h"

namespace engine {
// A half-line: origin and a unit direction.
struct Ray {
  vec3 origin{0};
  vec3 direction{0, 0, 1};
  vec3 point(float distance) const { return origin + direction * distance; }
};
}  // namespace engine
