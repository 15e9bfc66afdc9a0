#pragma once
// Shrinks its object's width and depth on every physics step until it vanishes, then
// deactivates it.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

class Spawn : public engine::Behaviour {
  ENGINE_COMPONENT(Spawn)

  // Taken off x and z on every physics step, with no time factor.
  float scaleSpeed = 3;

  void describe(engine::Fields& f) override { f("scaleSpeed", scaleSpeed); }
  void fixedUpdate() override {
    engine::vec3 s = transform().localScale();
    s.x -= scaleSpeed;
    s.z -= scaleSpeed;
    if (s.x < 0 || s.z < 0) {
      transform().setLocalScale({0, 0, 0});
      gameObject().setActive(false);
      return;
    }
    transform().setLocalScale(s);
  }
};
