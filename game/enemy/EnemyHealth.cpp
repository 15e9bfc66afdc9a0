/*
 * Gives the shared health code its answers for a non-flying unit; the destruction begun here leads
 * to the base's onDestroy, which runs the death effects below.
 */
#include "game/enemy/EnemyHealth.h"

#include "game/enemy/UnitOnScreen.h"

void EnemyHealth::describe(engine::Fields& f) {
  describeShared(f);
  f("m_CurrentHealth", m_CurrentHealth);
}

const EnemyHealthBase::Rules& EnemyHealth::rules() const {
  static const Rules rules{60, 30, false};
  return rules;
}

void EnemyHealth::OutOfHealth() {
  if (unit) unit->isDead = true;
  engine::destroy(gameObject());
}

void EnemyHealth::OnDeath() {
  RestartExplodeShake();
  SpawnDeathObjects();
  Drop();
}
