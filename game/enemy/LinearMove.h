#pragma once
// The ground vehicle's path mover. Only the driving flag that unit activation switches lives
// here so far; the mover itself comes with the ground-vehicle work.
#include "engine/core/World.h"

class LinearMove : public engine::Behaviour {
  ENGINE_COMPONENT(LinearMove)

  // The vehicle drives while true.
  bool active = true;

  void describe(engine::Fields& f) override { f("active", active); }
};
