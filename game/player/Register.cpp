/*
 * Makes the player's component types, the helicopter list asset and the static fields known to the
 * engine's registries in a single call. The weapon, shield, aura, button and counter entries
 * overlap with registerArmsComponents, so a change to one of those usually concerns both lists.
 */
#include "game/player/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/StaticFields.h"
#include "game/player/FireButton.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/Lightnings.h"
#include "game/player/MissileCounter.h"
#include "game/player/PlayerActionButton.h"
#include "game/player/PlayerBullets.h"
#include "game/player/PlayerLasers.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPlasma.h"
#include "game/player/PlayerSelectionSO.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/SheildCounter.h"
#include "game/player/SheildHit.h"
#include "game/player/SpecialCounter.h"
#include "game/player/SuperScreenFlash.h"
#include "game/player/ToggleShooting.h"

void registerPlayerComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<FireButton>();
  // This type has no header of its own name among the includes; it comes in through another one,
  // so removing an include that looks unrelated can break this list.
  ComponentRegistry::add<FloorIndicatorBehaviour>();
  ComponentRegistry::add<Heli>();
  ComponentRegistry::add<HeliLightToggle>();
  ComponentRegistry::add<Joystick>();
  ComponentRegistry::add<LaserDecay>();
  ComponentRegistry::add<LaserSpawnOrient>();
  ComponentRegistry::add<Lightnings>();
  ComponentRegistry::add<MissileCounter>();
  ComponentRegistry::add<PlayerActionButton>();
  ComponentRegistry::add<PlayerBullets>();
  ComponentRegistry::add<PlayerLasers>();
  ComponentRegistry::add<PlayerLightnings>();
  ComponentRegistry::add<PlayerMissiles>();
  ComponentRegistry::add<PlayerMovement>();
  // Shares PlayerMovement.h with PlayerMovement but is a separate type, so it needs its own entry.
  ComponentRegistry::add<PlayerMovement1>();
  ComponentRegistry::add<PlayerPlasma>();
  ComponentRegistry::add<PlayerSheild>();
  ComponentRegistry::add<PlayerSuperRocket>();
  ComponentRegistry::add<SheildCounter>();
  ComponentRegistry::add<SheildHit>();
  ComponentRegistry::add<SpecialCounter>();
  ComponentRegistry::add<StopShells>();
  ComponentRegistry::add<SuperScreenFlash>();
  ComponentRegistry::add<ToggleShooting>();

  // The name is spelled as in PlayerSelectionSO::kTypeName; keep the two the same when renaming.
  engine::AssetRegistry::addDataAsset<PlayerSelectionSO>("PlayerSelectionSO");

  // Statics belong to no instance, so no component's describe lists them and they are described
  // here by class name.
  engine::StaticFields::add("Heli", [](engine::Fields& f) {
    f("i", Heli::i);
    f("immortal", Heli::immortal);
  });
  engine::StaticFields::add("MissileCounter",
                            [](engine::Fields& f) { f("count", MissileCounter::count); });
  // Only a mirror for display: PlayerSuperRocket::update overwrites it from
  // GameManager::specialAmount after capping that at 2, so a stock of 5 arrives here as 2.
  engine::StaticFields::add("SpecialCounter",
                            [](engine::Fields& f) { f("count", SpecialCounter::count); });
  engine::StaticFields::add("SheildCounter",
                            [](engine::Fields& f) { f("count", SheildCounter::count); });
}
