#pragma once
// The main camera's shake for ordinary explosions (see CameraShake for the start and restart
// contract). Its twin is the SuperShake on the same object.
#include "game/camera/CameraShake.h"

class ExplodeShake : public TwinShake<SuperShake> {
  ENGINE_COMPONENT(ExplodeShake)
};
