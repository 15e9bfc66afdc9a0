#pragma once
// Keeps an object on the ground below it, tilted to the slope; with no ground within reach it
// sinks and rights itself.
#include "engine/core/World.h"

class StickToSurface : public engine::Behaviour {
  ENGINE_COMPONENT(StickToSurface)

  // How far down along its own down axis ground still counts.
  static constexpr float kReach = 1.5f;

  bool grounded = false;
  float alignSpeedMult = 5;
  engine::vec3 posCur{0};
  engine::quat rotCur{1, 0, 0, 0};

  void describe(engine::Fields& f) override;
  void update() override;
};
