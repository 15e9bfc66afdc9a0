#pragma once
// The shield: a bubble raised around the helicopter for a limited time. While it is up the
// helicopter's own collider is off, so contacts reach the bubble instead. Every helicopter
// gets a free spawn shield; later ones cost a charge from GameManager::sheildAmount.
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"

class PlayerSheild : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSheild)

  static constexpr int kMaxSheilds = 2;
  // The spawn shield; free because it differs from the length of a paid one.
  static constexpr float kSpawnSheildTime = 5;

  engine::Ref<engine::GameObject> sheild;
  engine::Ref<engine::ParticleSystem> sparks;
  // Length of a paid shield in seconds.
  float sheildTimer = 0;
  bool active = false;
  // Seconds left of the running shield; while none is up, the length of the next one.
  float sheildTime = 0;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PlayerSheild>& ops);

  void awake() override;
  void start() override;
  void update() override { SheildActive(); }

  void Active(bool val) { active = val; }
  void SheildActive();

  bool up() const { return inAction; }

 private:
  void countDown();

  engine::Ref<engine::CapsuleCollider> playerCollider;
  bool inAction = false;
};
