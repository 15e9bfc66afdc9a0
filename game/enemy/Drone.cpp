#include "game/enemy/Drone.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/enemy/Combo.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/flow/GameManager.h"
#include "game/projectiles/TargetSearch.h"
#include "game/projectiles/Trails.h"

namespace math = engine::math;

void Drone::describe(engine::Fields& f) {
  ProjectileBase::describe(f);
  f("targetTag", targetTag);
  f("rotationSpeed", rotationSpeed);
  f("trail", trail);
  f("ExplosivePrefab", ExplosivePrefab);
}

void Drone::onEnable() {
  combo = Combo::i;
  unitOnScreen = gameObject().getComponent<UnitOnScreen>();
  // Woken 0.1 s after its activation, so an awake drone lives five seconds from here. Being
  // switched on while asleep schedules nothing.
  if (unitOnScreen && unitOnScreen->visible) engine::destroy(gameObject(), kLifetime);
}

engine::GameObject* Drone::FindClosestEnemy() {
  // Units already shot down count as well: a drone dives at whatever is nearest.
  engine::GameObject* best = closestWithTag(targetTag, transform().position(),
                                            [](const engine::GameObject&) { return false; });
  if (best) Target = &best->transform();
  return best;
}

void Drone::update() {
  if (!Target) {
    // Hovers for this frame and dives from the next one, if the search found anything.
    FindClosestEnemy();
    return;
  }
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();
  smoothRotation = math::lookRotation(Target->position() - t.position(), math::kUp);
  t.setRotation(math::slerp(t.rotation(), smoothRotation, rotationSpeed * dt));
  t.setPosition(t.position() + t.forward() * (Speed * dt));
}

void Drone::Explode() {
  if (!ExplosivePrefab) return;
  engine::instantiate(*ExplosivePrefab, transform().position(), math::kIdentity);
}

void Drone::onTriggerEnter(engine::Collider& other) {
  if (!unitOnScreen || !unitOnScreen->visible) return;
  if (other.compareTag("Player") || other.compareTag("Enemy") ||
      other.compareTag("SuperExplosion") || other.compareTag("Ground")) {
    Explode();
    engine::destroy(gameObject());
  } else if (other.compareTag("PlayerProjectile") || other.compareTag("Bullet")) {
    Explode();
    engine::destroy(other.gameObject());
    engine::destroy(gameObject());
    GameManager::score += kShotDownPoints;
  }
}

bool Drone::PaysOut() const {
  engine::World& world = engine::World::get();
  return !apQuit && !world.isQuitting() && world.activeScene().isLoaded;
}

void Drone::TrailDestroy() { detachTrails(trail); }

// The children go down before onDestroy runs, so the trails are let go here.
void Drone::onBeforeDestroy() {
  if (PaysOut()) TrailDestroy();
}

void Drone::onDestroy() {
  if (!PaysOut()) return;
  if (GameManager::i) GameManager::i->kills += 1;
  GameManager::score += kEndPoints;
  if (combo) {
    combo->setEnabled(false);
    combo->setEnabled(true);
  }
  Explode();
}

std::optional<std::string> Drone::CheckData(engine::Component& c,
                                            const engine::Validator::Surroundings&) {
  if (!c.gameObject().getComponent<UnitOnScreen>()) return "has no UnitOnScreen to wake it";
  if (c.gameObject().tag != "Drone")
    return "sits on an object not tagged \"Drone\", so the helicopter takes no damage from it";
  return std::nullopt;
}
