#pragma once
// The HUD's touch joystick. Only the registration and the reset entry point the level flow
// calls live here so far; the axes, knob and arrows come with the player work.
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class Joystick : public engine::Behaviour {
  ENGINE_COMPONENT(Joystick)

  static inline engine::Ref<Joystick> i;

  void awake() override { i = this; }
  // Axes back to 0, knob back to its start, arrows hidden.
  void Reset() {}
};

inline engine::ResetOnTest resetJoystickStatics([] { Joystick::i.reset(); });
