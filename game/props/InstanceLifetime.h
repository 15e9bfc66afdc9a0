#pragma once
// Removes its object a while after it appears (explosions, flashes, spent shots).
#include "engine/core/World.h"

class InstanceLifetime : public engine::Behaviour {
  ENGINE_COMPONENT(InstanceLifetime)

  // Seconds of game time.
  float Lifetime = 1;

  void describe(engine::Fields& f) override { f("Lifetime", Lifetime); }
  void start() override { engine::destroy(gameObject(), Lifetime); }
};
