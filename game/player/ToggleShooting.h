#pragma once
// Switches the helicopter's joystick, shield timer and weapons on or off in one call. What
// it switches comes with the player work.
#include "engine/core/World.h"

class ToggleShooting : public engine::Behaviour {
  ENGINE_COMPONENT(ToggleShooting)

  void ToggleComponents(bool on) { (void)on; }
};
