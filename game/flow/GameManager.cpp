#include "game/flow/GameManager.h"

#include "engine/core/ProcessState.h"

namespace {
engine::ResetOnTest resetGameState([] {
  GameManager::score = GameManager::highScore = GameManager::lives = 0;
  GameManager::missilesAmount = GameManager::sheildAmount = GameManager::specialAmount = 0;
  GameManager::currentLevel = GameManager::currentPlayer = 0;
  GameManager::i.reset();
});
}  // namespace

void GameManager::describe(engine::Fields& f) {
  f("OnPause", OnPause);
  f("isLevelComplete", isLevelComplete);
  f("EndStats", EndStats);
  f("deaths", deaths);
  f("kills", kills);
  f("powerupsContainer", powerupsContainer);
  f("notifications", notifications);
  f("lifeAdCount", lifeAdCount);
  f("lvlCount", lvlCount);
}
