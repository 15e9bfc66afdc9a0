#pragma once
// The helicopter's flight controller. Only the fields the level flow steers live here so
// far; the flight itself comes with the player work.
#include "engine/core/World.h"

class PlayerMovement : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerMovement)

  bool joyReset = false;
  float speed = 0;
  engine::vec3 velocity{0};

  void describe(engine::Fields& f) override {
    f("joyReset", joyReset);
    f("speed", speed);
    f("velocity", velocity);
  }
};
