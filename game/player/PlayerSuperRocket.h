#pragma once
// The special weapon; the weapon switch only turns it on and off. The weapon itself comes
// with the missile work.
#include "engine/core/World.h"

class PlayerSuperRocket : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSuperRocket)
};
