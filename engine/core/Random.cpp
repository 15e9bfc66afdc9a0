/*
 * Draws every number from one 64-bit Mersenne Twister, so the same seed and the same order of
 * calls repeat the same values. The sphere and circle methods draw points in a box until one falls
 * inside, so the number of draws they use varies.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
std::mt19937_64 engineRng(7);
uint64_t seedValue = 7;
ResetOnTest resetRandom([] { Random::seed(7); });

// 24 random bits as a float in [0, 1].
float unit() { return static_cast<float>(engineRng() >> 40) / static_cast<float>((1u << 24) - 1); }
}  // namespace

void Random::seed(uint64_t s) {
  seedValue = s;
  engineRng.seed(s);
}
uint64_t Random::currentSeed() { return seedValue; }
float Random::value() { return unit(); }
float Random::range(float min, float max) { return min + (max - min) * unit(); }
int Random::range(int min, int max) {
  // An empty or reversed range draws nothing and leaves the sequence where it was; it also keeps
  // span above 0 for the modulo.
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow int, as from -2000000000 to 2000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(engineRng() % span));
}
vec3 Random::insideUnitSphere() {
  for (;;) {
    vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
vec3 Random::onUnitSphere() {
  for (;;) {
    vec3 p = insideUnitSphere();
    float l = glm::length(p);
    // Very short vectors are drawn again, since dividing by a length near 0 gives a poor
    // direction.
    if (l > 1e-3f) return p / l;
  }
}
vec2 Random::insideUnitCircle() {
  for (;;) {
    vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
