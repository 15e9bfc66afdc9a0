#include "game/player/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/StaticFields.h"
#include "game/camera/ColliderDisable.h"
#include "game/camera/ExplodeShake.h"
#include "game/camera/InstanceLifetime.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/Rotate.h"
#include "game/player/FireButton.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerBullets.h"
#include "game/player/PlayerLasers.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPlasma.h"
#include "game/player/PlayerSelectionSO.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/ToggleShooting.h"
#include "game/projectiles/BulletNoPass.h"
#include "game/projectiles/ExplosionDamage.h"
#include "game/projectiles/LevelCollider.h"
#include "game/projectiles/ProjectileBase.h"
#include "game/projectiles/SimpleBullet.h"

void registerPlayerComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<Heli>();
  ComponentRegistry::add<HeliLightToggle>();
  ComponentRegistry::add<FloorIndicatorBehaviour>();
  ComponentRegistry::add<PlayerMovement>();
  ComponentRegistry::add<PlayerMovement1>();
  ComponentRegistry::add<Joystick>();
  ComponentRegistry::add<ToggleShooting>();
  ComponentRegistry::add<PlayerBullets>();
  ComponentRegistry::add<StopShells>();
  ComponentRegistry::add<PlayerLasers>();
  ComponentRegistry::add<LaserDecay>();
  ComponentRegistry::add<LaserSpawnOrient>();
  ComponentRegistry::add<PlayerPlasma>();
  ComponentRegistry::add<SimpleBullet>();
  ComponentRegistry::add<ExplosionDamage>();
  ComponentRegistry::add<BulletNoPass>();
  ComponentRegistry::add<LevelCollider>();
  ComponentRegistry::add<ProjectileBase>();
  ComponentRegistry::add<FireButton>();
  // Carried by every helicopter template; registering twice is harmless.
  ComponentRegistry::add<PlayerSheild>();
  ComponentRegistry::add<PlayerSuperRocket>();
  ComponentRegistry::add<PlayerMissiles>();
  ComponentRegistry::add<PlayerLightnings>();
  ComponentRegistry::add<HitFlash>();
  // Used by the templates here until their owners register them.
  ComponentRegistry::add<ExplodeShake>();
  ComponentRegistry::add<InstanceLifetime>();
  ComponentRegistry::add<ColliderDisable>();
  ComponentRegistry::add<Rotate>();
  engine::StaticFields::add("Heli", [](engine::Fields& f) { f("immortal", Heli::immortal); });
  engine::AssetRegistry::addDataAsset<PlayerSelectionSO>("PlayerSelectionSO");
}
