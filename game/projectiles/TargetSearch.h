#pragma once
// The search that homing shots and drones share: the nearest active object with a tag, by
// squared distance, in the order the engine's tag search returns them; a candidate replaces
// the best only when strictly closer, so on a tie the earlier one wins.
#include <limits>
#include <string_view>

#include "engine/core/World.h"

template <class Skip>
engine::GameObject* closestWithTag(std::string_view tag, const engine::vec3& from, Skip skip) {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::GameObject* candidate : engine::World::get().findObjectsWithTag(tag)) {
    if (skip(*candidate)) continue;
    const engine::vec3 d = candidate->transform().position() - from;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}
