#pragma once
// An enemy missile that accelerates, flies straight for its homing delay, then turns at a
// limited rate toward its target, or toward a second-order prediction of where the target
// will be, wobbling on a random walk. It ends through the MissileDeath on its object.
#include "game/projectiles/ProjectileBase.h"

class MissileDeath;

class GuidedMissile : public ProjectileBase {
  ENGINE_COMPONENT(GuidedMissile)

  // The target's position at the end of the last frame and of the frame before.
  engine::vec3 previousTargetPos{0};
  engine::vec3 previousTargetPos2{0};
  engine::vec3 projectedTarget{0};
  // Units per second.
  engine::vec3 velocity{0};
  engine::Ref<MissileDeath> md;
  engine::vec3 rndDir{0};
  float maxSpeed = 0;
  // Added along the facing in each frame below top speed (per frame, not per second).
  float acceleration = 0;
  // Degrees per second.
  float rotationSpeed = 0;
  float Lifetime = 1;
  float homingDelay = 0;
  float Inaccuracy = 1;
  bool PredictLocation = false;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
};
