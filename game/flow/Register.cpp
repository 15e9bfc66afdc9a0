/*
 * Makes the flow classes known to the engine through one call, registerFlowComponents. Components
 * are added by type alone, while the data asset and the groups of static members go under explicit
 * string names. Each group is a lambda that hands the statics to engine::Fields, the same visitor
 * that describe uses for instance members, so they can be reached without an object of the class.
 * Being statics, they belong to the process and are not reset by a scene load as such.
 */
#include "game/flow/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/StaticFields.h"
#include "game/flow/ExitToMenu.h"
#include "game/flow/GameCompletionManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/HighScore.h"
#include "game/flow/LaunchCountdown.h"
#include "game/flow/LevelFinishedManager.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSelectionSO.h"
#include "game/flow/LoadEnding.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/OnLevelLoadCleanUp.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/PowerupManager.h"
#include "game/flow/ReplayCounter.h"
#include "game/flow/RocketLaunch.h"
#include "game/flow/SaveManager.h"
#include "game/flow/ScoreManager.h"
#include "game/flow/ShowAfterLanding.h"
#include "game/flow/StageClearTrigger.h"
#include "game/flow/StatsText.h"
#include "game/flow/Win.h"
#include "game/flow/WinManager.h"

// A new flow component needs its include above and a line here; a static member that is to be
// reachable by name needs an entry in the groups further down.
void registerFlowComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<ExitToMenu>();
  ComponentRegistry::add<GameCompletionManager>();
  ComponentRegistry::add<GameManager>();
  ComponentRegistry::add<GameOverManager>();
  ComponentRegistry::add<GameStats>();
  ComponentRegistry::add<HighScore>();
  ComponentRegistry::add<LaunchCountdown>();
  ComponentRegistry::add<LevelFinishedManager>();
  ComponentRegistry::add<LevelLoader>();
  ComponentRegistry::add<LevelManager>();
  ComponentRegistry::add<LoadEnding>();
  ComponentRegistry::add<MainMenuManager>();
  ComponentRegistry::add<OnLevelLoadCleanUp>();
  // The component has no instance fields to describe; its counter is static and is listed below
  // under the same name.
  ComponentRegistry::add<OneSittingCounter>();
  ComponentRegistry::add<PowerupManager>();
  ComponentRegistry::add<ReplayCounter>();
  ComponentRegistry::add<RocketLaunch>();
  ComponentRegistry::add<SaveManager>();
  ComponentRegistry::add<ScoreManager>();
  ComponentRegistry::add<ShowAfterLanding>();
  ComponentRegistry::add<StageClearTrigger>();
  ComponentRegistry::add<StatsText>();
  ComponentRegistry::add<Win>();
  ComponentRegistry::add<WinManager>();

  // A data asset rather than a component, hence the other registry. The string equals the type's
  // kTypeName, and the two have to stay the same.
  engine::AssetRegistry::addDataAsset<LevelSelectionSO>("LevelSelectionSO");

  // The lambda captures nothing and names the statics directly, so each call works on their
  // current values.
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
  engine::StaticFields::add("GameCompletionManager", [](engine::Fields& f) {
    f("map1won", GameCompletionManager::map1won);
    f("map2won", GameCompletionManager::map2won);
    f("map3won", GameCompletionManager::map3won);
    // A different variable from the map4won of LevelFinishedManager; the group name keeps the two
    // apart.
    f("map4won", GameCompletionManager::map4won);
  });
  engine::StaticFields::add("LevelFinishedManager",
                            [](engine::Fields& f) { f("map4won", LevelFinishedManager::map4won); });
  engine::StaticFields::add("WinManager", [](engine::Fields& f) { f("exit", WinManager::exit); });
  engine::StaticFields::add("GameStats",
                            [](engine::Fields& f) { f("Instance", GameStats::Instance); });
}
