/*
 * Registers the component types and counter statics that the helicopter's arms need, together with
 * the pickups, the homing missile and the screen fade. It stands beside registerPlayerComponents
 * and repeats part of its list.
 */
#include "game/player/RegisterArms.h"

#include "engine/core/Component.h"
#include "engine/scene/StaticFields.h"
#include "game/camera/Fade.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/flow/PowerupManager.h"
#include "game/player/Lightnings.h"
#include "game/player/MissileCounter.h"
#include "game/player/PlayerActionButton.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/SheildCounter.h"
#include "game/player/SheildHit.h"
#include "game/player/SpecialCounter.h"
#include "game/player/SuperScreenFlash.h"
#include "game/projectiles/HomingMissile.h"
#include "game/projectiles/ProjectileBase.h"

void registerArmsComponents() {
  using engine::ComponentRegistry;
  // The entries from here through SheildCounter also appear in registerPlayerComponents;
  // PowerupManager and those after it do not.
  ComponentRegistry::add<PlayerMissiles>();
  ComponentRegistry::add<PlayerSuperRocket>();
  ComponentRegistry::add<SuperScreenFlash>();
  ComponentRegistry::add<PlayerSheild>();
  ComponentRegistry::add<SheildHit>();
  ComponentRegistry::add<PlayerLightnings>();
  ComponentRegistry::add<Lightnings>();
  ComponentRegistry::add<PlayerActionButton>();
  ComponentRegistry::add<MissileCounter>();
  ComponentRegistry::add<SpecialCounter>();
  ComponentRegistry::add<SheildCounter>();
  ComponentRegistry::add<PowerupManager>();
  ComponentRegistry::add<HomingMissile>();
  // SuperScreenFlash looks for this component on the start-fade image and enables it; without it
  // the image would turn white with no fade started.
  ComponentRegistry::add<Fade>();
  // What the missiles read on their targets; registering twice is harmless, so the enemy work
  // may register it too.
  ComponentRegistry::add<UnitOnScreen>();
  // The explosions' damage carrier is the plain contract component.
  ComponentRegistry::add<ProjectileBase>();

  // These three blocks use the same names and variables as registerPlayerComponents, so both
  // functions describe the same counters. A renamed counter has to change in both.
  engine::StaticFields::add("MissileCounter",
                            [](engine::Fields& f) { f("count", MissileCounter::count); });
  engine::StaticFields::add("SpecialCounter",
                            [](engine::Fields& f) { f("count", SpecialCounter::count); });
  engine::StaticFields::add("SheildCounter",
                            [](engine::Fields& f) { f("count", SheildCounter::count); });
}
