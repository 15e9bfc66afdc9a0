/*
 * Publishes the shot under the name that TurretBase's delayed salvo calls use.
 */
#include "game/enemy/Turret.h"

void Turret::operations(engine::Operations<Turret>& ops) {
  ops("FireProjectile", static_cast<void (Turret::*)()>(&TurretBase::FireProjectile));
}
