/*
 * Same name as in Turret, because TurretBase invokes it by string.
 */
#include "game/enemy/Turret2.h"

void Turret2::operations(engine::Operations<Turret2>& ops) {
  ops("FireProjectile", static_cast<void (Turret2::*)()>(&TurretBase::FireProjectile));
}
