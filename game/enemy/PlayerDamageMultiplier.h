#pragma once
// The share of the helicopter's maximum health that ramming this unit costs.
#include "engine/core/World.h"

class PlayerDamageMultiplier : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerDamageMultiplier)

  float dmgMult = 1;

  void describe(engine::Fields& f) override { f("dmgMult", dmgMult); }
};
