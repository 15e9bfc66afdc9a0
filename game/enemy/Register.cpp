/*
 * Makes the enemy components known to the engine's registry and adds the data checks that three of
 * them bring along. Both steps happen in one function, which has to run before anything relies on
 * these registrations.
 */
#include "game/enemy/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/Validator.h"
#include "game/enemy/AutoAim.h"
#include "game/enemy/BossRocket.h"
#include "game/enemy/ChildZeroRotation.h"
#include "game/enemy/Combo.h"
#include "game/enemy/Drone.h"
#include "game/enemy/EnemyAircraftRoamPoint.h"
#include "game/enemy/EnemyHealth.h"
#include "game/enemy/EnemyMovement.h"
#include "game/enemy/FlyingEnemyMovement.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/LevelTriggersManager.h"
#include "game/enemy/LinearMove.h"
#include "game/enemy/LinearMove2.h"
#include "game/enemy/MorvekBehaviour.h"
#include "game/enemy/PlayerDamageMultiplier.h"
#include "game/enemy/Rotate.h"
#include "game/enemy/RotateSingleAxis.h"
#include "game/enemy/ScoreOnDestroy.h"
#include "game/enemy/SpoolFiring.h"
#include "game/enemy/StickToSurface.h"
#include "game/enemy/Turret.h"
#include "game/enemy/Turret2.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/enemy/UnparentOnStart.h"
#include "game/enemy/f_EnemyHealth.h"

void registerEnemyComponents() {
  using engine::ComponentRegistry;
  // Registration is by type, so a new component needs its header included above as well as a line
  // here. The list is in plain character order, which puts the lower-case f_EnemyHealth last.
  ComponentRegistry::add<AutoAim>();
  ComponentRegistry::add<BossRocket>();
  ComponentRegistry::add<ChildZeroRotation>();
  ComponentRegistry::add<Combo>();
  ComponentRegistry::add<Drone>();
  ComponentRegistry::add<EnemyAircraftRoamPoint>();
  // EnemyHealthBase has no line of its own: it is abstract, so no object can carry it directly.
  ComponentRegistry::add<EnemyHealth>();
  ComponentRegistry::add<EnemyMovement>();
  ComponentRegistry::add<FlyingEnemyMovement>();
  ComponentRegistry::add<HitFlash>();
  ComponentRegistry::add<LevelTriggersManager>();
  ComponentRegistry::add<LinearMove>();
  ComponentRegistry::add<LinearMove2>();
  ComponentRegistry::add<MorvekBehaviour>();
  ComponentRegistry::add<PlayerDamageMultiplier>();
  ComponentRegistry::add<Rotate>();
  ComponentRegistry::add<RotateSingleAxis>();
  ComponentRegistry::add<ScoreOnDestroy>();
  ComponentRegistry::add<SpoolFiring>();
  ComponentRegistry::add<StickToSurface>();
  ComponentRegistry::add<Turret>();
  ComponentRegistry::add<Turret2>();
  ComponentRegistry::add<UnitOnScreen>();
  ComponentRegistry::add<UnparentOnStart>();
  ComponentRegistry::add<f_EnemyHealth>();

  engine::Validator::addCheck("BossRocket", &BossRocket::CheckData);
  engine::Validator::addCheck("Drone", &Drone::CheckData);
  // The name must belong to the class whose check is passed: this CheckData casts the component it
  // receives to FlyingEnemyMovement without testing it, so another type under that name would be
  // read as the wrong class.
  engine::Validator::addCheck("FlyingEnemyMovement", &FlyingEnemyMovement::CheckData);
}
