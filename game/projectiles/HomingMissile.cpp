#include "game/projectiles/HomingMissile.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/projectiles/TargetSearch.h"
#include "game/projectiles/Trails.h"

namespace {
// Half a unit above the target's origin, so missiles meet its body rather than its feet.
const engine::vec3 kAimOffset{0, 0.5f, 0};
// The snaps are scheduled this long before the end of the lifetime.
constexpr float kSnapLead = 0.05f;
}  // namespace

void HomingMissile::describe(engine::Fields& f) {
  ProjectileBase::describe(f);
  f("apQuit", apQuit);
  f("targetTag", targetTag);
  f("rotationSpeed", rotationSpeed);
  f("Lifetime", Lifetime);
  f("trail", trail);
  f("ExplosivePrefab", ExplosivePrefab);
  f("explosion", explosion);
}

void HomingMissile::operations(engine::Operations<HomingMissile>& ops) {
  ops("Homing", &HomingMissile::Homing);
}

engine::GameObject* HomingMissile::FindClosestEnemy() {
  // Units already shot down are never chosen; a tagged object without a unit state counts
  // as live.
  engine::GameObject* best =
      closestWithTag(targetTag, transform().position(), [](const engine::GameObject& candidate) {
        auto* unit = candidate.getComponent<UnitOnScreen>();
        return unit && unit->isDead;
      });
  if (best) Target = &best->transform();
  return best;
}

void HomingMissile::start() {
  FindClosestEnemy();
  invoke(&HomingMissile::expire, Lifetime);
}

void HomingMissile::expire() {
  // The engine tears children down before their parent's onDestroy, so the trails are
  // detached here, in the frame the missile ends.
  TrailDestroy();
  engine::destroy(gameObject());
}

void HomingMissile::update() {
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();
  if (Target) {
    const engine::vec3 aim = Target->position() + kAimOffset;
    smoothRotation = engine::math::lookRotation(aim - t.position(), engine::math::kUp);
    t.setRotation(engine::math::slerp(t.rotation(), *smoothRotation, rotationSpeed * dt));
    t.setPosition(t.position() + t.forward() * (Speed * dt));
    // Only the calls of the first moments of flight come due before the missile ends; they
    // are the snaps of its last moments.
    invoke("Homing", Lifetime - kSnapLead);
    return;
  }
  FindClosestEnemy();
  if (smoothRotation)
    t.setRotation(engine::math::slerp(t.rotation(), *smoothRotation, rotationSpeed * 0.5f * dt));
  t.setPosition(t.position() + t.forward() * (Speed * dt));
}

void HomingMissile::Homing() {
  if (!Target) return;
  engine::Transform& t = transform();
  t.setRotation(engine::math::lookRotation(Target->position() - t.position(), engine::math::kUp));
}

void HomingMissile::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag("Player") || other.compareTag("EndStage")) return;
  TrailDestroy();
}

void HomingMissile::TrailDestroy() { detachTrails(trail); }

void HomingMissile::onDestroy() {
  TrailDestroy();
  engine::World& world = engine::World::get();
  if (apQuit || world.isQuitting() || !world.activeScene().isLoaded || !ExplosivePrefab) return;
  engine::GameObject& blast =
      engine::instantiate(*ExplosivePrefab, transform().position(), engine::math::kIdentity);
  if (explosion) engine::destroy(blast, explosion->duration);
}
