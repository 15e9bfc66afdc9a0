#pragma once
// The health of a ground or standing enemy unit: 60 points per blast and 30 per shot while it
// is awake; at zero health it is marked dead and destroyed, and its destruction pays the kill.
#include "game/enemy/EnemyHealthBase.h"

class EnemyHealth : public EnemyHealthBase {
  ENGINE_COMPONENT(EnemyHealth)

  // Open to the plasma ray, which lowers it directly; such a decrease is weighed against the
  // thresholds only at the next hit.
  using EnemyHealthBase::m_CurrentHealth;

  void describe(engine::Fields& f) override;
  void start() override { LookUp(); }
  void OnDeath() override;

 protected:
  const Rules& rules() const override;
  void OutOfHealth() override;
};
