#pragma once
// Switches the sphere collider on its object off after a while, so a blast hurts only as it
// begins. A stand-in until the scene props arrive with the camera work.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"

class ColliderDisable : public engine::Behaviour {
  ENGINE_COMPONENT(ColliderDisable)

  float collLifetime = 0;

  void describe(engine::Fields& f) override { f("collLifetime", collLifetime); }
  void start() override { coll = gameObject().getComponent<engine::SphereCollider>(); }
  void update() override {
    collLifetime -= engine::Time::deltaTime();
    if (collLifetime <= 0 && coll) coll->setEnabled(false);
  }

 private:
  engine::Ref<engine::SphereCollider> coll;
};
