#pragma once
// A slow back-and-forth drift between the start position and its product with the tilts. It
// sets the world position outright, so it serves cameras that stand still in the world.
#include "engine/core/World.h"

class CameraWobble : public engine::Behaviour {
  ENGINE_COMPONENT(CameraWobble)

  engine::vec3 pos{0};
  engine::vec3 pos2{0};
  // One way takes 1 / speed seconds of game time.
  float speed = 0.12f;
  float tiltX = 0;
  float tiltY = 0.05f;
  float tiltZ = 0.02f;

  void describe(engine::Fields& f) override;
  void start() override;
  void lateUpdate() override;
};
