#pragma once
// Slides a panel along its own y axis until it reaches a floor measured from the canvas
// "MenuCanvas". It moves by the configured physics step, not the frame time, so the end
// screens still slide in over a stopped game.
#include "engine/core/World.h"

class MoveScreens : public engine::Behaviour {
  ENGINE_COMPONENT(MoveScreens)

  // Positive up.
  float speed = 0;
  // The floor is the canvas's world y times (1 + posfix).
  float posfix = 1;
  engine::Ref<engine::GameObject> canv;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override;
};
