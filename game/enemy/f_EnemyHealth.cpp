#include "game/enemy/f_EnemyHealth.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/camera/SuperShake.h"
#include "game/enemy/FlyingEnemyMovement.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/Turret.h"
#include "game/enemy/UnitOnScreen.h"

void f_EnemyHealth::describe(engine::Fields& f) { describeShared(f); }

const EnemyHealthBase::Rules& f_EnemyHealth::rules() const {
  static const Rules rules{50, 20, true};
  return rules;
}

// Flying units are set up when created, so the combo has to exist before them.
void f_EnemyHealth::awake() {
  LookUp();
  if (engine::Transform* child = transform().find("ParticleExplosion"))
    flash = child->gameObject().getComponent<engine::ParticleSystem>();
  if (engine::GameObject* camera = engine::find("CameraPersp"))
    supShake = camera->getComponent<SuperShake>();
  fem = gameObject().getComponent<FlyingEnemyMovement>();
  rb = gameObject().getComponent<engine::Rigidbody>();
  rand = static_cast<float>(engine::Random::range(1, 10));
}

bool f_EnemyHealth::DestroyedBy(const engine::Collider& other) const {
  // Even the boss ends when it touches the ground.
  return EnemyHealthBase::DestroyedBy(other) || other.compareTag("Ground");
}

void f_EnemyHealth::Damaged() {
  if (flash && third / 1.2f <= m_CurrentHealth && m_CurrentHealth <= third) flash->play();
}

void f_EnemyHealth::OutOfHealth() {
  if (rand >= kFirstExploding) {
    engine::destroy(gameObject());
    return;
  }
  // The wreck keeps the tag "Enemy": further hits pay and repeat this step.
  if (unit) unit->isDead = true;
  if (auto* turret = gameObject().getComponent<Turret>()) turret->active = false;
  if (fem) fem->setEnabled(false);
  if (hitFlash) hitFlash->hitColor = {0, 0, 0, 0};
  if (rb) {
    rb->setUseGravity(true);
    rb->setIsKinematic(false);
  }
}

void f_EnemyHealth::update() {
  EnemyHealthBase::update();
  if (!unit || !unit->isDead) return;
  const float dt = engine::Time::deltaTime();
  deadSpinSpeed += 70 * dt;
  engine::Transform& t = transform();
  t.rotate(engine::math::kUp, deadSpinSpeed * dt, engine::Space::Self);
  // The wreck drifts with the flight's last values.
  if (fem) t.setPosition(t.position() + (fem->dir + fem->currentVelocity) * dt);
}

void f_EnemyHealth::OnDeath() {
  if (gameObject().name == "SuperRocket") {
    // A plain start: a super shake still running goes on unchanged.
    if (supShake) supShake->setEnabled(true);
  } else {
    RestartExplodeShake();
  }
  SpawnDeathObjects();
  Drop();
}
