/*
 * Adds the projectile component types to the engine's registry in one call, then attaches a data
 * check to one of them.
 */
#include "game/projectiles/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/Validator.h"
#include "game/projectiles/BulletNoPass.h"
#include "game/projectiles/ExplosionDamage.h"
#include "game/projectiles/GuidedMissile.h"
#include "game/projectiles/HomingMissile.h"
#include "game/projectiles/LevelCollider.h"
#include "game/projectiles/MissileDeath.h"
#include "game/projectiles/PlasmaRay.h"
#include "game/projectiles/ProjectileBase.h"
#include "game/projectiles/SimpleBullet.h"
#include "game/projectiles/UnguidedMissile.h"

void registerProjectileComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<BulletNoPass>();
  ComponentRegistry::add<ExplosionDamage>();
  ComponentRegistry::add<GuidedMissile>();
  ComponentRegistry::add<HomingMissile>();
  ComponentRegistry::add<LevelCollider>();
  ComponentRegistry::add<MissileDeath>();
  ComponentRegistry::add<PlasmaRay>();
  // The base is registered as a component in its own right, beside the types derived from it.
  ComponentRegistry::add<ProjectileBase>();
  ComponentRegistry::add<SimpleBullet>();
  ComponentRegistry::add<UnguidedMissile>();

  // The check is tied to its component by this string; it yields a message when the object lacks a
  // LineRenderer and nothing when it has one.
  engine::Validator::addCheck("PlasmaRay", &PlasmaRay::CheckData);
}
