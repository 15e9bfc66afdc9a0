#pragma once
// The flight of a flying enemy. Only the two values a falling wreck drifts with live here so
// far; the flight itself comes with the flying-enemy work.
#include "game/projectiles/ProjectileBase.h"

class FlyingEnemyMovement : public ProjectileBase {
  ENGINE_COMPONENT(FlyingEnemyMovement)

  // The last step's offset toward the wander marker, and the follow smoothing's velocity.
  engine::vec3 dir{0};
  engine::vec3 currentVelocity{0};

  void describe(engine::Fields& f) override {
    ProjectileBase::describe(f);
    f("dir", dir);
    f("currentVelocity", currentVelocity);
  }
};
