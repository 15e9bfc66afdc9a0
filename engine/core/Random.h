#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

// The engine's random numbers, seeded per run so headless runs are reproducible.
class Random {
 public:
  static void seed(uint64_t s);
  static uint64_t currentSeed();
  // Uniform in the closed range [min, max].
  static float range(float min, float max);
  // Uniform integer in the half-open range [min, max); min when max <= min.
  static int range(int min, int max);
  // Uniform in [0, 1].
  static float value();
  static vec3 insideUnitSphere();
  static vec3 onUnitSphere();
  static vec2 insideUnitCircle();
};

}  // namespace engine
