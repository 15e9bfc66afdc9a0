#include "game/projectiles/BulletNoPass.h"

#include "engine/physics/Collider.h"

void BulletNoPass::onTriggerEnter(engine::Collider& other) {
  // Copies of the player's bullet template, and nothing else.
  if (other.gameObject().name == "BulletHeli(Clone)") engine::destroy(other.gameObject());
}
