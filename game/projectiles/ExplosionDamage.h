#pragma once
// Carries an explosion's damage as data. Receivers read ProjectileBase instead; nothing reads
// this one.
#include "engine/core/World.h"

class ExplosionDamage : public engine::Behaviour {
  ENGINE_COMPONENT(ExplosionDamage)

  float Damage = 1;

  void describe(engine::Fields& f) override { f("Damage", Damage); }
};
