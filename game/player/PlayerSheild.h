#pragma once
// The helicopter's shield. Only the timer the weapon switch writes lives here so far; the
// bubble itself comes with the shield work.
#include "engine/core/World.h"

class PlayerSheild : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSheild)

  float sheildTimer = 0;
  float sheildTime = 0;

  void describe(engine::Fields& f) override {
    f("sheildTimer", sheildTimer);
    f("sheildTime", sheildTime);
  }
};
