#pragma once
// The health of a flying enemy unit: 50 points per blast and 20 per shot while it is awake.
// At zero health a unit either goes at once or, decided once per unit, becomes a falling,
// spinning wreck that still takes hits and ends when it touches the ground or the player.
#include "engine/physics/Rigidbody.h"
#include "game/enemy/EnemyHealthBase.h"

class SuperShake;
class FlyingEnemyMovement;

class f_EnemyHealth : public EnemyHealthBase {
  ENGINE_COMPONENT(f_EnemyHealth)

  // Draws 5 to 9 go at once, 1 to 4 fall as a wreck.
  static constexpr int kFirstExploding = 5;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override;
  void OnDeath() override;

  float currentHealth() const { return m_CurrentHealth; }
  // The draw that decides how this unit ends.
  int endDraw() const { return static_cast<int>(rand); }
  void setEndDraw(int draw) { rand = static_cast<float>(draw); }

 protected:
  const Rules& rules() const override;
  void Damaged() override;
  void OutOfHealth() override;
  bool DestroyedBy(const engine::Collider& other) const override;

 private:
  engine::Ref<engine::ParticleSystem> flash;
  engine::Ref<SuperShake> supShake;
  engine::Ref<engine::Rigidbody> rb;
  // Degrees per second; grows by 70 every second of the fall.
  float deadSpinSpeed = 0;
  engine::Ref<FlyingEnemyMovement> fem;
  float rand = 0;
};
