#pragma once
// The level rig's root: travels along its own z axis, building up to cruising speed while the
// player's helicopter flies and coasting to a stop while it is dead, missing, or the stage
// has ended. Disabling the component halts the rig at once.
#include "engine/core/World.h"

class Scroll : public engine::Behaviour {
  ENGINE_COMPONENT(Scroll)

  static constexpr float kCruiseSpeed = 10;
  static constexpr float kAcceleration = 10;
  static constexpr float kDeceleration = 3;

  // Every new rig starts at cruising speed.
  float forwardSpeed = kCruiseSpeed;
  // Runs the rig backward along its own z.
  bool isHeliMoving = false;
  // Cleared at the stage end; the rig then coasts to a stop for the rest of the level.
  bool active = true;

  void describe(engine::Fields& f) override;
  void update() override;
};

// Halts the rig without coasting once it has come Zpos units along its own forward axis, the
// way the level runs: a rig turned round to run toward -z stops at z = -Zpos.
class ScrollStop : public engine::Behaviour {
  ENGINE_COMPONENT(ScrollStop)

  engine::Ref<Scroll> scroll;
  float Zpos = 1450;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
};
