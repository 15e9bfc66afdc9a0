#include "game/projectiles/SimpleBullet.h"

#include "game/projectiles/Trails.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

void SimpleBullet::describe(engine::Fields& f) {
  ProjectileBase::describe(f);
  f("Lifetime", Lifetime);
  f("Inaccuracy", Inaccuracy);
  f("AssignedUnitTag", AssignedUnitTag);
  f("trail", trail);
  f("explosion", explosion);
  f("apQuit", apQuit);
  f("damage", damage);
  f("didHitTarget", didHitTarget);
}

void SimpleBullet::operations(engine::Operations<SimpleBullet>& ops) {
  ops("TrailDestroy", &SimpleBullet::TrailDestroy);
  ops("Expire", &SimpleBullet::Expire);
}

void SimpleBullet::start() {
  engine::Transform& t = transform();
  const engine::vec3 facing = t.forward();
  const engine::vec3 deviation = engine::Random::insideUnitSphere();
  const float spread = engine::Random::range(0.0f, Inaccuracy);
  t.setForward(engine::math::normalize(facing + deviation * spread));
  damage = Damage;
  // The trails have to leave before the bullet's children are torn down with it, so the end
  // of the lifetime detaches them first and then destroys the bullet.
  invoke(&SimpleBullet::Expire, Lifetime);
}

void SimpleBullet::update() {
  transform().translate(transform().forward() * engine::Time::deltaTime() * Speed,
                        engine::Space::World);
}

void SimpleBullet::onTriggerEnter(engine::Collider& other) {
  didHitTarget = true;
  // Level geometry and other untagged things take the sting out until the next tagged contact.
  Damage = other.compareTag("Untagged") ? 0 : damage;
  if (!other.compareTag(AssignedUnitTag)) TrailDestroy();
}

void SimpleBullet::TrailDestroy() { detachTrails(trail); }

void SimpleBullet::Expire() {
  TrailDestroy();
  engine::destroy(gameObject());
}

void SimpleBullet::onDestroy() {
  TrailDestroy();
  engine::World& world = engine::World::get();
  if (apQuit || !explosion || !didHitTarget || !world.activeScene().isLoaded) return;
  engine::Transform& t = transform();
  // The tip (first child) marks where the blast goes.
  const engine::vec3 at = t.childCount() > 0 ? t.child(0)->position() : t.position();
  engine::GameObject& root = explosion->transform().root()->gameObject();
  engine::GameObject& blast = world.instantiate(root, at, engine::math::kIdentity);
  engine::destroy(blast, explosion->duration);
}
