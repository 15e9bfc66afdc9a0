/*
 * Turns trigger contacts into damage and a unit's destruction into score, a kill and drops. A hit
 * runs from the trigger through Hit to ApplyDamage, which lowers the health, redraws the bar and
 * lets the derived class react. The payout waits for onDestroy, so a ramming pays the same kill
 * score as a shot. Derived classes must call LookUp: until it has run, the shake and unit
 * references are empty and onDestroy pays nothing.
 */
#include "game/enemy/EnemyHealthBase.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/camera/ExplodeShake.h"
#include "game/enemy/Combo.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/flow/GameManager.h"
#include "game/projectiles/ProjectileBase.h"

void EnemyHealthBase::describeShared(engine::Fields& f) {
  f("m_Slider", m_Slider, engine::Required{});
  f("m_FillImage", m_FillImage);
  f("m_FullHealthColor", m_FullHealthColor);
  f("m_ZeroHealthColor", m_ZeroHealthColor);
  f("healthVisible", healthVisible);
  f("scoreValue", scoreValue);
  f("DeadSpawns", DeadSpawns);
}

// Without a slider the maximum is 0, so the first hit that carries a ProjectileBase finishes the
// unit.
float EnemyHealthBase::maxHealth() const { return m_Slider ? m_Slider->maxValue() : 0; }

void EnemyHealthBase::LookUp() {
  engine::GameObject& self = gameObject();
  if (engine::Transform* bar = transform().find("HealthCanvas"))
    canvas = bar->gameObject().getComponent<engine::Canvas>();
  if (engine::GameObject* camera = engine::find("CameraPersp"))
    explodeShake = camera->getComponent<ExplodeShake>();
  hitFlash = self.getComponent<HitFlash>();
  if (engine::Transform* smoke = transform().find("EnemySmoke"))
    enemySmoke = smoke->gameObject().getComponent<engine::ParticleSystem>();
  unit = self.getComponent<UnitOnScreen>();
  combo = Combo::i;

  if (canvas) canvas->setEnabled(false);
  if (enemySmoke) enemySmoke->stop();
  // A slider maximum of 200 puts the threshold at about 66.
  third = maxHealth() * 0.33f;
}

void EnemyHealthBase::onEnable() {
  // Every enabling refills the health, so a unit switched off and on again starts undamaged.
  m_CurrentHealth = maxHealth();
  SetHealthUI();
}

void EnemyHealthBase::SetHealthUI() {
  if (m_Slider) m_Slider->setValue(m_CurrentHealth);
  const float max = maxHealth();
  // At 50 of 200 the colour lies a quarter of the way from the zero colour to the full one; a
  // maximum of 0 skips the division.
  if (m_FillImage)
    m_FillImage->color = engine::Color::lerp(m_ZeroHealthColor, m_FullHealthColor,
                                             max > 0 ? m_CurrentHealth / max : 0);
}

void EnemyHealthBase::update() {
  if (healthVisible > 0)
    healthVisible -= engine::Time::deltaTime();
  else if (canvas)
    canvas->setEnabled(false);
}

// Contact with the player bypasses the health altogether, so OutOfHealth does not run on this
// path.
bool EnemyHealthBase::DestroyedBy(const engine::Collider& other) const {
  return other.compareTag("Player") && gameObject().name != "BOSS";
}

void EnemyHealthBase::onTriggerEnter(engine::Collider& other) {
  // Only an awake unit takes hits; a sleeping one is still destroyed by a ramming.
  if (gameObject().compareTag("Enemy") &&
      (other.compareTag("Explosion") || other.compareTag("SuperExplosion")))
    Hit(rules().explosionPoints, other.gameObject());
  if (gameObject().compareTag("Enemy") &&
      (other.compareTag("Bullet") || other.compareTag("PlayerProjectile"))) {
    Hit(rules().shotPoints, other.gameObject());
    // The shot is used up only after Hit, which reads the damage from a component on the shot
    // itself.
    engine::destroy(other.gameObject());
  }
  if (DestroyedBy(other)) engine::destroy(gameObject());
}

// A big blast keeps hurting for as long as it overlaps, without further points.
void EnemyHealthBase::onTriggerStay(engine::Collider& other) {
  if (!gameObject().compareTag("Enemy") || !other.compareTag("SuperExplosion")) return;
  // The full Damage comes off on each call, not scaled by time, so the total grows with the number
  // of calls during the overlap.
  ApplyDamage(other.gameObject());
  healthVisible = 1;
}

void EnemyHealthBase::Hit(int points, engine::GameObject& other) {
  // Points are added before the damage is looked up, so a tagged object without a ProjectileBase
  // still scores.
  GameManager::score += points;
  if (canvas) canvas->setEnabled(true);
  healthVisible = 1;
  if (hitFlash) hitFlash->emission = 1;
  ApplyDamage(other);
}

void EnemyHealthBase::ApplyDamage(engine::GameObject& other) {
  // A damage tag without the damage contract deals nothing.
  auto* projectile = other.getComponent<ProjectileBase>();
  if (!projectile) return;
  m_CurrentHealth -= projectile->Damage;
  SetHealthUI();
  if (m_CurrentHealth <= third && enemySmoke) enemySmoke->play();
  Damaged();
  // Health is not clamped: 10 left and a Damage of 25 give -15. Another hit before the object is
  // gone calls OutOfHealth again, so overrides must tolerate repeats.
  if (m_CurrentHealth <= 0) OutOfHealth();
}

void EnemyHealthBase::onDestroy() {
  // Nothing is paid during shut-down or scene unload, without the camera's shake, or for a
  // unit that is not awake (removed by a "Destroy" volume, or never woken).
  if (apQuit || !explodeShake || !unit || !unit->visible) return;
  if (!engine::World::get().activeScene().isLoaded || !GameManager::i) return;
  GameManager::i->kills += 1;
  GameManager::score += scoreValue;
  if (rules().flying) {
    OnDeath();
    ComboStep();
  } else {
    ComboStep();
    OnDeath();
  }
}

void EnemyHealthBase::ComboStep() {
  if (!combo) return;
  combo->setEnabled(false);
  combo->setEnabled(true);
}

void EnemyHealthBase::RestartExplodeShake() {
  if (!explodeShake) return;
  // Off and then on, because enabling alone leaves a shake that is already running as it is.
  explodeShake->setEnabled(false);
  explodeShake->setEnabled(true);
}

void EnemyHealthBase::SpawnDeathObjects() {
  engine::World& world = engine::World::get();
  const engine::vec3 at = transform().position();
  for (const auto& spawn : DeadSpawns) {
    if (!spawn) continue;
    // Copies appear at the unit's position but keep the rotation of their own template.
    engine::GameObject& copy = world.instantiate(*spawn, at, spawn->transform().rotation());
    // The popup shows the kill score, never the combo bonus.
    if (auto* popup = copy.getComponent<engine::TextMesh>())
      popup->text = std::to_string(scoreValue);
  }
}

// Roll 11 gives entry 1 to a ground unit and nothing to a flying one; roll 100 does the reverse,
// so both kinds have the same odds. Entry 0 is the likeliest, with three rolls.
int EnemyHealthBase::DropEntry(int r, bool flying) {
  switch (r) {
    case 0:
    case 10:
    case 20:
      return 0;
    case 1:
      return 1;
    case 11:
      return flying ? -1 : 1;
    case 100:
      return flying ? 1 : -1;
    case 2:
      return 2;
    case 3:
      return 3;
    case 4:
    case 44:
      return 4;
    case 5:
      return 5;
    case 6:
      return 6;
    default:
      return -1;
  }
}

void EnemyHealthBase::Drop() {
  // -1 to 100 inclusive: 102 rolls, 11 of which drop something.
  const int entry = DropEntry(engine::Random::range(-1, 101), rules().flying);
  if (entry < 0 || !GameManager::i) return;
  const auto& pickups = GameManager::i->powerupsContainer;
  // A list shorter than the entry, or an empty slot, turns the roll into no drop: with 3 pickups,
  // entry 4 gives nothing.
  if (entry >= static_cast<int>(pickups.size()) || !pickups[entry]) return;
  engine::World::get().instantiate(*pickups[entry], transform().position(),
                                   engine::math::kIdentity);
}
