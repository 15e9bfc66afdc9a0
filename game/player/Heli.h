#pragma once
// The player helicopter. Only the state the level flow reads lives here so far; flight,
// damage intake and the death fall come with the player work.
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class Heli : public engine::Behaviour {
  ENGINE_COMPONENT(Heli)

  // The live player helicopter; never cleared, so readers test alive().
  static inline engine::Ref<Heli> i;
  // Levels finished in a row without a death.
  static inline int immortal = 0;

  // True only while a shot-down helicopter falls.
  bool dead = false;

  void awake() override { i = this; }
  void describe(engine::Fields& f) override { f("dead", dead); }
};

inline engine::ResetOnTest resetHeliStatics([] {
  Heli::i.reset();
  Heli::immortal = 0;
});
