#pragma once
// The turret of the second kind. Only the arming flag that unit activation switches lives
// here so far; the turret itself comes with the turret work.
#include "engine/core/World.h"

class Turret2 : public engine::Behaviour {
  ENGINE_COMPONENT(Turret2)

  bool active = true;

  void describe(engine::Fields& f) override { f("active", active); }
};
