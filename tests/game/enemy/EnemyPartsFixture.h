#pragma once
// A world stepped in frames of one fixed step each (1/64 s, so that sums of steps and delays
// are exact), a clean process state, a stand-in
// for the player's helicopter (a template object, so its own frame never runs), and counters
// for the copies that turrets leave in the world.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/player/Heli.h"

namespace enemy_testing {

class EnemyPartsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 64;

  EnemyPartsTest() {
    engine::ProcessState::reset();
    engine::Time::setFixedDeltaTime(kStep);
  }

  void frame(float dt = kStep) { world.frame(dt); }
  void frames(int n, float dt = kStep) {
    for (int k = 0; k < n; ++k) frame(dt);
  }

  // Makes the stand-in helicopter the live one, at p.
  engine::Transform& heliAt(const engine::vec3& p) {
    heliHolder = engine::World::createTemplate("Heli");
    heliHolder->tag = "Player";
    heliHolder->transform().setPosition(p);
    Heli::i = &heliHolder->addComponent<Heli>();
    return heliHolder->transform();
  }
  // The helicopter is destroyed.
  void heliGone() { heliHolder.reset(); }

  std::vector<engine::GameObject*> named(std::string_view name) const {
    std::vector<engine::GameObject*> out;
    for (auto& o : world.objects())
      if (o && !o->destroyPending() && o->name == name) out.push_back(o.get());
    return out;
  }
  int count(std::string_view name) const { return static_cast<int>(named(name).size()); }

  engine::World world;
  std::unique_ptr<engine::GameObject> heliHolder;
};

}  // namespace enemy_testing
