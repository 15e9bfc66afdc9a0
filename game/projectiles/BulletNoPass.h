#pragma once
// A trigger volume that stops the player's bullets and lets every other shot through.
#include "engine/core/World.h"

class BulletNoPass : public engine::Behaviour {
  ENGINE_COMPONENT(BulletNoPass)
  void onTriggerEnter(engine::Collider& other) override;
};
