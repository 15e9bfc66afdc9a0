#pragma once
// Shows the current helicopter's model among several: the object has one child per
// helicopter, in the order of the helicopter template list.
#include "engine/core/World.h"

class StartWithHeli : public engine::Behaviour {
  ENGINE_COMPONENT(StartWithHeli)

  void start() override;
};
