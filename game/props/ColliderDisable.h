#pragma once
// Switches the sphere collider on its object off after a while, so a blast hurts only as it
// begins.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"

class ColliderDisable : public engine::Behaviour {
  ENGINE_COMPONENT(ColliderDisable)

  // Seconds left before the collider switches off.
  float collLifetime = 0;
  engine::Ref<engine::SphereCollider> coll;

  void describe(engine::Fields& f) override {
    f("collLifetime", collLifetime);
    f("coll", coll);
  }
  void start() override { coll = gameObject().getComponent<engine::SphereCollider>(); }
  void update() override {
    collLifetime -= engine::Time::deltaTime();
    if (collLifetime <= 0 && coll) coll->setEnabled(false);
  }
};
