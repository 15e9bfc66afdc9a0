#pragma once
// The proximity fuse and the end of an enemy missile. It arms once the target is within the
// blast radius and goes off 2 seconds after the first frame the missile stops closing in; at
// the end it leaves its trails to fade and its explosion behind.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

class MissileDeath : public engine::Behaviour {
  ENGINE_COMPONENT(MissileDeath)

  static constexpr float kFuseDelay = 2;

  // Closest distance to the target since arming.
  float currentRange = 100;
  // The radius of the sphere collider on the explosion template's root.
  float explosionRange = 0;
  bool armed = false;
  float dist = 0;
  bool apQuit = false;
  engine::Ref<engine::GameObject> ExplosivePrefab;
  // Its duration is the life of the spawned explosion.
  engine::Ref<engine::ParticleSystem> explosion;
  std::vector<engine::Ref<engine::ParticleSystem>> trail;
  // Written by the launcher.
  engine::Ref<engine::Transform> wantedTarget;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<MissileDeath>& ops);

  void start() override;
  void update() override;
  void onApplicationQuit() override { apQuit = true; }
  void onDestroy() override;

  // Ends the missile now; its object goes at the end of the frame, so the caller's step
  // finishes. Harmless to repeat.
  void Explode();
};
