#pragma once
// The fire test the player's guns share: "Fire1" held as a button, or its axis below zero,
// and the game time past the gun's next allowed shot.
#include "engine/core/Time.h"
#include "engine/input/Input.h"

inline bool fireHeld() {
  return engine::Input::getButton("Fire1") || engine::Input::getAxis("Fire1") < 0;
}

inline bool fireTestPasses(float nextFire) { return fireHeld() && engine::Time::time() > nextFire; }
