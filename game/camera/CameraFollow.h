#pragma once
// Trails a target at the offset it had at start, with exponential smoothing, and ends the
// stage's scroll when it stays in a stage-end volume.
#include "engine/core/World.h"

class Scroll;
class CameraAim;

class CameraFollow : public engine::Behaviour {
  ENGINE_COMPONENT(CameraFollow)

  engine::Ref<engine::Transform> target;
  // Rate per second.
  float smoothing = 10;
  engine::Ref<Scroll> scroll;
  engine::Ref<CameraAim> camAim;
  engine::vec3 offset{0};

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
  void onTriggerStay(engine::Collider& other) override;
};
