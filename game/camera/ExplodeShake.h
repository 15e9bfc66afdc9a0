#pragma once
// The main camera's explosion shake; a restart is a disable and re-enable. The shake itself
// comes with the camera work.
#include "engine/core/World.h"

class ExplodeShake : public engine::Behaviour {
  ENGINE_COMPONENT(ExplodeShake)
};
