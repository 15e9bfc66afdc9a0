#include "game/flow/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/StaticFields.h"
#include "game/camera/LetterboxAverageColor.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSelectionSO.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/OnLevelLoadCleanUp.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/ReplayCounter.h"
#include "game/flow/StatsText.h"
#include "game/flow/Win.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSelectionSO.h"
#include "game/player/ToggleShooting.h"
#include "game/ui/LevelScreenshot.h"
#include "game/ui/PlayerSelectButton.h"
#include "game/ui/StartWithHeli.h"

void registerFlowComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<GameManager>();
  ComponentRegistry::add<MainMenuManager>();
  ComponentRegistry::add<LevelManager>();
  ComponentRegistry::add<OnLevelLoadCleanUp>();
  ComponentRegistry::add<Win>();
  ComponentRegistry::add<StatsText>();
  ComponentRegistry::add<ReplayCounter>();
  ComponentRegistry::add<OneSittingCounter>();
  ComponentRegistry::add<PlayerSelectButton>();
  ComponentRegistry::add<LevelScreenshot>();
  ComponentRegistry::add<StartWithHeli>();
  // The player and camera types the level flow steers; registering twice is harmless, so
  // their own subsystems may register them too.
  ComponentRegistry::add<Heli>();
  ComponentRegistry::add<Joystick>();
  ComponentRegistry::add<ToggleShooting>();
  ComponentRegistry::add<PlayerLightnings>();
  ComponentRegistry::add<PlayerMovement>();
  ComponentRegistry::add<LetterboxAverageColor>();

  engine::AssetRegistry::addDataAsset<LevelSelectionSO>("LevelSelectionSO");
  engine::AssetRegistry::addDataAsset<PlayerSelectionSO>("PlayerSelectionSO");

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
  engine::StaticFields::add("Heli", [](engine::Fields& f) {
    f("i", Heli::i);
    f("immortal", Heli::immortal);
  });
  engine::StaticFields::add("ReplayCounter",
                            [](engine::Fields& f) { f("replay", ReplayCounter::replay); });
  engine::StaticFields::add(
      "OneSittingCounter", [](engine::Fields& f) { f("diedTimes", OneSittingCounter::diedTimes); });
}
