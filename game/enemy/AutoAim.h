#pragma once
// Keeps its object turned toward the player's helicopter, and turns it back to the world's
// axes, at half the rate, while no helicopter exists.
#include "engine/core/World.h"

class AutoAim : public engine::Behaviour {
  ENGINE_COMPONENT(AutoAim)

  // Factor per second of the spherical interpolation.
  float rotationSpeed = 0;

  void describe(engine::Fields& f) override { f("rotationSpeed", rotationSpeed); }
  void update() override;
};
