#pragma once
// The kamikaze drone. Unit activation only switches the component on and off, so nothing
// else lives here so far; the drone itself comes with the drone work.
#include "game/projectiles/ProjectileBase.h"

class Drone : public ProjectileBase {
  ENGINE_COMPONENT(Drone)
};
