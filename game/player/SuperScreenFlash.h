#pragma once
// Paints the start-fade image white when its object starts and lets that image's fade bring
// it back. Special-weapon templates that should flash the screen carry it.
#include "engine/core/World.h"

class SuperScreenFlash : public engine::Behaviour {
  ENGINE_COMPONENT(SuperScreenFlash)

  void start() override;
};
