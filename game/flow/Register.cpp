#include "game/flow/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/StaticFields.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSelectionSO.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/OnLevelLoadCleanUp.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/PowerupManager.h"
#include "game/flow/ReplayCounter.h"
#include "game/flow/ShowAfterLanding.h"
#include "game/flow/StatsText.h"
#include "game/flow/Win.h"

void registerFlowComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<GameManager>();
  ComponentRegistry::add<LevelManager>();
  ComponentRegistry::add<MainMenuManager>();
  ComponentRegistry::add<OnLevelLoadCleanUp>();
  ComponentRegistry::add<OneSittingCounter>();
  ComponentRegistry::add<PowerupManager>();
  ComponentRegistry::add<ReplayCounter>();
  ComponentRegistry::add<ShowAfterLanding>();
  ComponentRegistry::add<StatsText>();
  ComponentRegistry::add<Win>();

  engine::AssetRegistry::addDataAsset<LevelSelectionSO>("LevelSelectionSO");

  engine::StaticFields::add("GameManager", [](engine::Fields& f) {
    f("score", GameManager::score);
    f("highScore", GameManager::highScore);
    f("lives", GameManager::lives);
    f("missilesAmount", GameManager::missilesAmount);
    f("sheildAmount", GameManager::sheildAmount);
    f("specialAmount", GameManager::specialAmount);
    f("currentLevel", GameManager::currentLevel);
    f("currentPlayer", GameManager::currentPlayer);
    f("i", GameManager::i);
  });
  engine::StaticFields::add("ReplayCounter",
                            [](engine::Fields& f) { f("replay", ReplayCounter::replay); });
  engine::StaticFields::add(
      "OneSittingCounter", [](engine::Fields& f) { f("diedTimes", OneSittingCounter::diedTimes); });
}
