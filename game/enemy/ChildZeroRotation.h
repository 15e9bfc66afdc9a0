#pragma once
// Holds an object's world rotation at its value before the first frame, whatever its parent
// does.
#include "engine/core/World.h"

class ChildZeroRotation : public engine::Behaviour {
  ENGINE_COMPONENT(ChildZeroRotation)

  void start() override { rot = transform().rotation(); }
  void update() override { transform().setRotation(rot); }

 private:
  engine::quat rot{1, 0, 0, 0};
};
