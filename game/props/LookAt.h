#pragma once
// Keeps its object facing a target, world up as up; without one it faces the main camera.
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

class LookAt : public engine::Behaviour {
  ENGINE_COMPONENT(LookAt)

  engine::Ref<engine::Transform> target;

  void describe(engine::Fields& f) override { f("target", target); }
  void update() override {
    if (target) {
      transform().lookAt(*target);
    } else if (engine::Camera* cam = engine::Camera::main()) {
      transform().lookAt(cam->transform());
    }
  }
};
