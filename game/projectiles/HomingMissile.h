#pragma once
// The player's missile: chases the nearest live object carrying its target tag, turning
// smoothly toward a point just above it, snaps onto it in the last moments of its life and
// leaves an explosion wherever it ends.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/projectiles/ProjectileBase.h"

class HomingMissile : public ProjectileBase {
  ENGINE_COMPONENT(HomingMissile)

  // The look rotation toward the target in the last frame that had one; empty until then.
  std::optional<engine::quat> smoothRotation;
  bool apQuit = false;
  std::string targetTag;
  // Factor per second of the spherical interpolation toward the target.
  float rotationSpeed = 5;
  float Lifetime = 2;
  std::vector<engine::Ref<engine::ParticleSystem>> trail;
  engine::Ref<engine::GameObject> ExplosivePrefab;
  // Its duration is how long the spawned explosion copy lives.
  engine::Ref<engine::ParticleSystem> explosion;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<HomingMissile>& ops);

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroy() override;
  void onApplicationQuit() override { apQuit = true; }

  // Makes the nearest candidate the Target and returns its object; with no candidate,
  // returns null and leaves Target as it was.
  engine::GameObject* FindClosestEnemy();
  // Faces the target directly (run as a delayed call near the end of the lifetime).
  void Homing();
  // Leaves the trails behind to fade.
  void TrailDestroy();

 private:
  // The end of the lifetime: the trails are let go while they are still the missile's.
  void expire();
};
