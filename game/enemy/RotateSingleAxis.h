#pragma once
// One piece of a turret mount turning about one of its own axes toward the aim point: a base
// yawing about its up axis, or a cradle or barrel pitching about its right axis. Its parent's
// forward and up axes are its reference. While its turret is disarmed it holds.
#include "engine/core/World.h"

class Turret;

class RotateSingleAxis : public engine::Behaviour {
  ENGINE_COMPONENT(RotateSingleAxis)

  // Aim at pos as the turret sets it instead of at the target; once set, nothing clears it.
  bool positionOverride = false;
  engine::vec3 pos{0};
  engine::Ref<Turret> turret;
  // Pitches about its own right axis; otherwise yaws about its own up axis.
  bool isTop = false;
  engine::Ref<engine::Transform> Target;
  // Degrees per second at most.
  float RotationSpeed = 0;
  // The widest angle between the aim and the parent's forward at which it still turns.
  float ClampedAngle = 360;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override { AimAtTarget(); }

  void AimAtTarget();
  void VectorPOS(const engine::vec3& position);
};
