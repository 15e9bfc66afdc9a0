#pragma once
// The helicopter's lightning aura: a timed state that runs while enabled. The aura itself
// comes with the player work.
#include "engine/core/World.h"

class PlayerLightnings : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerLightnings)

  // Seconds of aura left; writers restart it by setting it.
  float time = 0;

  void describe(engine::Fields& f) override { f("time", time); }
};
