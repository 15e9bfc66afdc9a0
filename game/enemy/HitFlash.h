#pragma once
// The emission flash of a hit object. Only the fields other subsystems write live here so
// far; the flash itself comes with the enemy work. Writers start a flash by setting emission
// to 1 and, optionally, hitColor first.
#include "engine/core/World.h"

class HitFlash : public engine::Behaviour {
  ENGINE_COMPONENT(HitFlash)

  engine::Color hitColor = engine::Color::white();
  float colorMult = 1;
  float emission = 0;

  void describe(engine::Fields& f) override {
    f("hitColor", hitColor);
    f("colorMult", colorMult);
    f("emission", emission);
  }
};
