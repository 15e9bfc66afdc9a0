#pragma once
// Level geometry's trigger volume: shots of both sides stop here.
#include "engine/core/World.h"

class LevelCollider : public engine::Behaviour {
  ENGINE_COMPONENT(LevelCollider)
  void onTriggerEnter(engine::Collider& other) override;
};
