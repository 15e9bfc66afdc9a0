#pragma once
// Deactivates its object a fixed time of game time after each enabling.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

class TurnOff : public engine::Behaviour {
  ENGINE_COMPONENT(TurnOff)

  float timer = 2;

  void describe(engine::Fields& f) override { f("timer", timer); }
  static void operations(engine::Operations<TurnOff>& ops) { ops("Off", &TurnOff::Off); }
  // Every enabling schedules one more call.
  void onEnable() override { invoke("Off", timer); }

  void Off() { gameObject().setActive(false); }
};
