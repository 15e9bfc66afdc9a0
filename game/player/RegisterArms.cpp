#include "game/player/RegisterArms.h"

#include "engine/core/Component.h"
#include "game/player/MissileCounter.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/SheildCounter.h"
#include "game/player/SpecialCounter.h"

void registerArmsComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<PlayerMissiles>();
  ComponentRegistry::add<PlayerSuperRocket>();
  ComponentRegistry::add<MissileCounter>();
  ComponentRegistry::add<SpecialCounter>();
  ComponentRegistry::add<SheildCounter>();
}
