/*
 * Adds the component types for scrolling, cameras, shakes, enemy missiles and unit state to
 * engine::ComponentRegistry. It complements registerEnemiesComponents, which adds the turrets and
 * movers that UnitOnScreen switches on and off.
 */
#include "game/enemy/RegisterLevel.h"

#include "engine/core/Component.h"
#include "game/camera/BossFight.h"
#include "game/camera/CameraAim.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraWobble.h"
#include "game/camera/ExplodeShake.h"
#include "game/camera/Scroll.h"
#include "game/camera/SuperShake.h"
#include "game/camera/SuperShakeTrigger.h"
#include "game/enemy/ChildZeroRotation.h"
#include "game/enemy/Combo.h"
#include "game/enemy/EnemyHealth.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/LevelTriggersManager.h"
#include "game/enemy/MorvekBehaviour.h"
#include "game/enemy/PlayerDamageMultiplier.h"
#include "game/enemy/ScoreOnDestroy.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/enemy/f_EnemyHealth.h"
#include "game/projectiles/GuidedMissile.h"
#include "game/projectiles/MissileDeath.h"
#include "game/projectiles/UnguidedMissile.h"

void registerLevelComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<Scroll>();
  // No header above bears this name; the type arrives through one of the other includes.
  ComponentRegistry::add<ScrollStop>();
  ComponentRegistry::add<BossFight>();
  ComponentRegistry::add<CameraAim>();
  ComponentRegistry::add<CameraFollow>();
  ComponentRegistry::add<CameraWobble>();
  ComponentRegistry::add<ExplodeShake>();
  ComponentRegistry::add<SuperShake>();
  ComponentRegistry::add<SuperShakeTrigger>();
  ComponentRegistry::add<MorvekBehaviour>();
  // TurretBase::FireProjectile looks for GuidedMissile and MissileDeath on each shot it spawns and
  // hands both the turret's current target.
  ComponentRegistry::add<GuidedMissile>();
  ComponentRegistry::add<UnguidedMissile>();
  ComponentRegistry::add<MissileDeath>();
  ComponentRegistry::add<UnitOnScreen>();
  ComponentRegistry::add<LevelTriggersManager>();
  // EnemyHealth and f_EnemyHealth are registered as separate types; the second is the flying
  // units' kind, built on EnemyHealthBase, and it works with UnitOnScreen, HitFlash and SuperShake
  // from this same list.
  ComponentRegistry::add<EnemyHealth>();
  ComponentRegistry::add<f_EnemyHealth>();
  ComponentRegistry::add<PlayerDamageMultiplier>();
  ComponentRegistry::add<Combo>();
  ComponentRegistry::add<HitFlash>();
  ComponentRegistry::add<ChildZeroRotation>();
  ComponentRegistry::add<ScoreOnDestroy>();
}
