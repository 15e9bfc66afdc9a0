#include "game/flow/GameManager.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/ToggleShooting.h"

namespace {
engine::ResetOnTest resetGameState([] {
  GameManager::score = GameManager::highScore = GameManager::lives = 0;
  GameManager::missilesAmount = GameManager::sheildAmount = GameManager::specialAmount = 0;
  GameManager::currentLevel = GameManager::currentPlayer = 0;
  GameManager::i.reset();
});

bool heliAlive() { return Heli::i.alive(); }
}  // namespace

void GameManager::describe(engine::Fields& f) {
  f("OnPause", OnPause);
  f("isLevelComplete", isLevelComplete);
  f("playerParent", playerParent);
  f("playerSpawn", playerSpawn);
  f("getLifeUI", getLifeUI);
  f("EndStats", EndStats);
  f("noNetworkIcon", noNetworkIcon);
  f("deaths", deaths);
  f("kills", kills);
  f("powerupsContainer", powerupsContainer);
  f("maxScore", maxScore);
  f("LevelSelectionSO", LevelSelectionSO);
  f("PlayerSelectionSO", PlayerSelectionSO);
  f("audioOnIcon", audioOnIcon);
  f("audioOffIcon", audioOffIcon);
  f("helipad", helipad);
  f("boss", boss);
  f("notifications", notifications);
  f("lifeAdCount", lifeAdCount);
  f("lvlCount", lvlCount);
}

void GameManager::operations(engine::Operations<GameManager>& ops) {
  ops("Pause", &GameManager::Pause);
  ops("JoyReset", &GameManager::JoyReset);
}

void GameManager::update() {
  // Until a boss shows up it is looked up by name; while it lives the helipad stays hidden,
  // and nothing shows it again once the boss is gone.
  if (!boss) {
    if (engine::GameObject* found = engine::find("BOSS")) boss = found;
  } else if (helipad && helipad->activeSelf()) {
    helipad->setActive(false);
  }

  if (lives > 0 && !heliAlive()) Respawn(true);
  Reward();
}

void GameManager::Respawn(bool isRespawn) {
  if (isRespawn) {
    JoyReset();
    if (lives > 0) lives -= 1;
    if (getLifeUI && getLifeUI->activeSelf()) getLifeUI->setActive(false);
    ShowNotification(kRespawnNotice);
  }
  if (!heliAlive()) {
    const engine::GameObject* heliTemplate = nullptr;
    if (PlayerSelectionSO && !PlayerSelectionSO->PlayerPrefabs.empty()) {
      auto& prefabs = PlayerSelectionSO->PlayerPrefabs;
      // A stored choice outside the list (an old or foreign save) falls back to the first
      // helicopter, and the fallback becomes the choice that is saved.
      if (currentPlayer < 0 || currentPlayer >= static_cast<int>(prefabs.size())) currentPlayer = 0;
      heliTemplate = prefabs[currentPlayer].get();
    }
    if (heliTemplate) engine::instantiate(*heliTemplate, playerParent.get());
  }
  if (!heliAlive()) return;
  if (playerSpawn) Heli::i->transform().setPosition(playerSpawn->position());
  if (auto* shooting = Heli::i->gameObject().getComponent<ToggleShooting>())
    shooting->ToggleComponents(true);
}

void GameManager::InitUI() {
  if (getLifeUI) getLifeUI->setActive(lives <= 0);
}

void GameManager::Reward() {
  if (score >= maxScore && lives <= 4) {
    Heli* heli = Heli::i.get();
    if (!heli || heli->dead) {
      // The respawn that follows takes one of these back.
      lives += 4;
    } else {
      lives += 3;
      if (auto* aura = heli->gameObject().getComponentInChildren<PlayerLightnings>(true)) {
        aura->setEnabled(true);
        aura->time = 10;
      }
    }
    ShowNotification(kLifeRewardNotice);
    score = 0;
  }
  if (lives > kMaxLives) lives = kMaxLives;
}

void GameManager::UnlockHighscore() {}

void GameManager::Pause() {
  engine::Time::setTimeScale(engine::Time::timeScale() == 0 ? 1.0f : 0.0f);
  OnPause = !OnPause;
}

void GameManager::JoyReset() {
  if (Joystick::i) Joystick::i->Reset();
}

void GameManager::ShowNotification(int index) {
  if (index < static_cast<int>(notifications.size()) && notifications[index])
    notifications[index]->setActive(true);
}
