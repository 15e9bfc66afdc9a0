/*
 * Adds the component types of turret-style enemies to engine::ComponentRegistry, one add call per
 * type. Several depend on each other at run time: SpoolFiring reads the turn that Rotate
 * accumulates and fires through Turret, and RotateSingleAxis looks for a Turret among its parents.
 */
#include "game/enemy/RegisterEnemies.h"

#include "engine/core/Component.h"
#include "game/camera/InstanceLifetime.h"
#include "game/enemy/EnemyMovement.h"
#include "game/enemy/LinearMove.h"
#include "game/enemy/LinearMove2.h"
#include "game/enemy/Rotate.h"
#include "game/enemy/RotateSingleAxis.h"
#include "game/enemy/SpoolFiring.h"
#include "game/enemy/StickToSurface.h"
#include "game/enemy/Turret.h"
#include "game/enemy/Turret2.h"
#include "game/enemy/UnparentOnStart.h"

void registerEnemiesComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<Turret>();
  ComponentRegistry::add<Turret2>();
  ComponentRegistry::add<SpoolFiring>();
  ComponentRegistry::add<Rotate>();
  ComponentRegistry::add<RotateSingleAxis>();
  ComponentRegistry::add<LinearMove>();
  ComponentRegistry::add<LinearMove2>();
  ComponentRegistry::add<StickToSurface>();
  ComponentRegistry::add<EnemyMovement>();
  // Has no .cpp of its own beside it: its whole behaviour is the inline start() in its header.
  ComponentRegistry::add<UnparentOnStart>();
  // The enemy templates' muzzle flashes remove themselves with it.
  ComponentRegistry::add<InstanceLifetime>();
}
