#pragma once
// The emission flash of a hit object. Only the two fields that starters write live here so
// far; the flash itself comes with the enemy work.
#include "engine/core/World.h"

class HitFlash : public engine::Behaviour {
  ENGINE_COMPONENT(HitFlash)

  engine::Color hitColor{0, 0, 0, 0};
  float colorMult = 5;
  float emission = 0;

  void describe(engine::Fields& f) override {
    f("hitColor", hitColor);
    f("colorMult", colorMult);
    f("emission", emission);
  }
};
