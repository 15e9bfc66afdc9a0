#pragma once
// How many live objects of a name the world holds, not counting those already going.
#include <string_view>

#include "engine/core/World.h"

namespace player_testing {
inline int countNamed(const engine::World& world, std::string_view name) {
  int n = 0;
  for (auto& o : world.objects())
    if (o && !o->destroyPending() && o->name == name) ++n;
  return n;
}
}  // namespace player_testing
