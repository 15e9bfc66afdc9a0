#include "game/flow/LevelFinishedManager.h"

#include "engine/core/ProcessState.h"
#include "engine/physics/Collider.h"
#include "game/flow/CampaignProgress.h"
#include "game/flow/Progress.h"

namespace {
engine::ResetOnTest resetFinished([] { LevelFinishedManager::map4won = 0; });
}

void LevelFinishedManager::describe(engine::Fields& f) {
  f("map1value", map1value);
  f("map2value", map2value);
  f("map3value", map3value);
  f("map4value", map4value);
  f("scene", scene);
}

void LevelFinishedManager::start() {
  progress::useCommonSalt();
  // map4value is what reaching the end of map 4 stores; a map 4 never finished is not beaten,
  // or a fresh store would mark the whole campaign beaten at the first finish line.
  map4won = campaign::readFlag(4, 0);
  scene = campaign::activeSceneName();
}

void LevelFinishedManager::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("Player")) return;
  if (map4won == 0) {
    const int values[] = {map1value, map2value, map3value, map4value};
    if (const int map = campaign::mapOfScene(scene)) campaign::storeFlag(map, values[map - 1]);
  } else if (map4won == 1) {
    map1value = map2value = map3value = map4value = 1;
    for (int map = 1; map <= campaign::kMaps; ++map) campaign::storeFlag(map, 1);
  }
}
