#pragma once
// The main camera's shake for big events (see CameraShake for the start and restart
// contract). Its twin is the ExplodeShake on the same object.
#include "game/camera/CameraShake.h"

class SuperShake : public TwinShake<ExplodeShake> {
  ENGINE_COMPONENT(SuperShake)
};
