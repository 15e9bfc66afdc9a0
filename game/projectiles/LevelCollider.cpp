/*
 * Destroys the object of a touching collider that carries either shot tag.
 */
#include "game/projectiles/LevelCollider.h"

#include "engine/physics/Collider.h"

void LevelCollider::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag("Bullet") || other.compareTag("PlayerProjectile"))
    engine::destroy(other.gameObject());
}
