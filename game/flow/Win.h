#pragma once
// The level-won sequence. Scene data places it on an object that appears when a level is
// won; each such object runs the sequence once.
#include "engine/core/Routine.h"
#include "engine/core/World.h"

class Win : public engine::Behaviour {
  ENGINE_COMPONENT(Win)

  void start() override;
  engine::Routine Winner();
};
