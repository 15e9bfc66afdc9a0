/*
 * Watches the distance to wantedTarget each frame, first to arm and then to notice when the
 * missile stops closing in, which queues Explode by name. Explode frees the trails and destroys
 * the object, and onDestroy then spawns the blast, so the blast also appears when something else
 * destroys the missile.
 */
#include "game/projectiles/MissileDeath.h"

#include "engine/math/Math.h"
#include "engine/physics/SphereCollider.h"

void MissileDeath::describe(engine::Fields& f) {
  f("currentRange", currentRange);
  f("explosionRange", explosionRange);
  f("armed", armed);
  f("dist", dist);
  f("apQuit", apQuit);
  f("ExplosivePrefab", ExplosivePrefab, engine::Required{});
  f("explosion", explosion);
  f("trail", trail);
  f("wantedTarget", wantedTarget);
}

void MissileDeath::operations(engine::Operations<MissileDeath>& ops) {
  ops("Explode", &MissileDeath::Explode);
}

void MissileDeath::start() {
  if (!ExplosivePrefab) return;
  // The template's radius replaces the described explosionRange; without a sphere collider the
  // described value stays.
  if (auto* sphere = ExplosivePrefab->getComponent<engine::SphereCollider>())
    explosionRange = sphere->radius();
}

void MissileDeath::update() {
  if (!wantedTarget) return;
  dist = engine::math::distance(transform().position(), wantedTarget->position());
  if (!armed) {
    if (!(dist < explosionRange)) return;
    // The extra 1 makes the arming frame count as closing in: armed at 4.8, currentRange goes 5.8,
    // then 4.8, and a next distance of 4.9 starts the fuse.
    currentRange = dist + 1;
    armed = true;
  }
  if (dist < currentRange) {
    currentRange = dist;
  } else {
    // The fuse goes off 2 s after the first frame without closing in. Later frames would only
    // queue calls that lapse once the first has ended the missile, so one pending call does.
    if (!isInvoking("Explode")) invoke("Explode", kFuseDelay);
  }
}

void MissileDeath::Explode() {
  for (const auto& effect : trail) {
    if (!effect || effect->gameObject().destroyPending()) continue;
    effect->transform().setParent(nullptr, true);
    engine::destroy(effect->gameObject(), effect->duration);
  }
  // Comes after the loop because children still attached would be torn down with the missile.
  engine::destroy(gameObject());
}

void MissileDeath::onDestroy() {
  engine::World& world = engine::World::get();
  if (apQuit || !world.activeScene().isLoaded || !ExplosivePrefab) return;
  engine::GameObject& blast =
      world.instantiate(*ExplosivePrefab, transform().position(), engine::math::kIdentity);
  if (explosion) engine::destroy(blast, explosion->duration);
}
