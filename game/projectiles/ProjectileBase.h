#pragma once
// The damage contract: everything that hurts by touching carries one of these on the very
// object of its collider, and receivers read Damage from there.
#include "engine/core/World.h"

class ProjectileBase : public engine::Behaviour {
  ENGINE_COMPONENT(ProjectileBase)

  float Speed = 0;
  engine::Ref<engine::Transform> Target;
  float Damage = 1;

  // Derived components describe these first, then their own fields.
  void describe(engine::Fields& f) override {
    f("Speed", Speed);
    f("Target", Target);
    f("Damage", Damage);
  }
};
