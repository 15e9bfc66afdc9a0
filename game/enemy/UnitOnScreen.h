#pragma once
// An enemy's activation state. Only the two flags other subsystems read live here so far;
// the activation itself comes with the enemy work.
#include "engine/core/World.h"

class UnitOnScreen : public engine::Behaviour {
  ENGINE_COMPONENT(UnitOnScreen)

  // Awake: between an activation and a removal contact.
  bool visible = false;
  // Health ran out; the unit is falling or dying.
  bool isDead = false;

  void describe(engine::Fields& f) override {
    f("visible", visible);
    f("isDead", isDead);
  }
};
