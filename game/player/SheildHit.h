#pragma once
// Handles the shield bubble's contacts: colours and starts the helicopter's hit flash,
// destroys bullets, costs the shield time on enemies and the ground, and lets the boss or a
// plane destroy the helicopter through the shield.
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

class HitFlash;
class PlayerSheild;

class SheildHit : public engine::Behaviour {
  ENGINE_COMPONENT(SheildHit)

  // Seconds of shield an enemy and the ground cost.
  static constexpr float kEnemyCost = 5;
  static constexpr float kGroundCost = 15;

  bool useTextMessage = false;
  // The floating text; how long a copy lives is the template's own business.
  engine::Ref<engine::GameObject> textPrefab;
  engine::Ref<engine::ParticleSystem> damageFlash;

  void describe(engine::Fields& f) override;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void showOverload();

  engine::Ref<HitFlash> hitFlash;
  engine::Ref<PlayerSheild> sheild;
};
