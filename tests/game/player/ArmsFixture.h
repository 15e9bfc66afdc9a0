#pragma once
// A world at a fixed 60 frames per second with a clean process state, and helpers to count
// and list the copies that weapons and effects leave in it.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace arms_testing {

constexpr float kFrame = 1.0f / 60;

class ArmsTest : public ::testing::Test {
 protected:
  ArmsTest() { engine::ProcessState::reset(); }

  void frame() { world.frame(kFrame); }
  void frames(int n) {
    for (int k = 0; k < n; ++k) frame();
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // Live objects of that name, in creation order.
  std::vector<engine::GameObject*> named(std::string_view name) const {
    std::vector<engine::GameObject*> out;
    for (auto& o : world.objects())
      if (o && !o->destroyPending() && o->name == name) out.push_back(o.get());
    return out;
  }
  int count(std::string_view name) const { return static_cast<int>(named(name).size()); }

  engine::World world;
};

}  // namespace arms_testing
