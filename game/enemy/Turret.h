#pragma once
// The enemy turret. Only the arming flag that unit activation and wrecks switch lives here so
// far; the turret itself comes with the turret work.
#include "engine/core/World.h"

class Turret : public engine::Behaviour {
  ENGINE_COMPONENT(Turret)

  // Armed: shots happen only while it is true.
  bool active = true;

  void describe(engine::Fields& f) override { f("active", active); }
};
