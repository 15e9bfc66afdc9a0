/*
 * Copies position alone, so rotation and scale stay the object's own; without a host the object
 * stays where it is.
 */
#pragma once
// Follows another object's world position every frame.
#include "engine/core/Transform.h"
#include "engine/core/World.h"

class AssumePosition : public engine::Behaviour {
  ENGINE_COMPONENT(AssumePosition)

  engine::Ref<engine::Transform> host;

  void describe(engine::Fields& f) override { f("host", host); }
  void update() override {
    if (host) transform().setPosition(host->position());
  }
};
