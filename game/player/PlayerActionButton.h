#pragma once
// An action button of the HUD. Only the two events the helicopter raises live here so far; the
// buttons themselves come with the action-button work.
#include "engine/core/Event.h"
#include "engine/core/World.h"

class PlayerActionButton : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerActionButton)

  engine::Event onHeliSpawn;
  engine::Event onHeliDead;
};
