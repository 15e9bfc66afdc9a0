#pragma once
// The missile launcher; the weapon switch only turns it on and off. The launcher itself comes
// with the missile work.
#include "engine/core/World.h"

class PlayerMissiles : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerMissiles)
};
