#pragma once
// The place on the level rig where a new helicopter appears. The rig is built with the level
// template, after the gameplay scene's objects, so the point hands itself to the running level
// manager when it is created: every spawn then happens where the rig has travelled to, inside
// the flight window, not at the level's start.
#include "engine/core/World.h"

class RigSpawnPoint : public engine::Behaviour {
  ENGINE_COMPONENT(RigSpawnPoint)

  void awake() override;
};
