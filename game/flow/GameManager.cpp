#include "game/flow/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/EncryptedPrefs.h"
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
  f("paused", paused);
  f("unpaused", unpaused);
  f("OnPause", OnPause);
  f("isLevelComplete", isLevelComplete);
  f("clickSound", clickSound);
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
  ops("ClickPlay", &GameManager::ClickPlay);
  ops("AudioToggle", &GameManager::AudioToggle);
  ops("JoyReset", &GameManager::JoyReset);
}

void GameManager::onDisable() {
  // Every way out of the level (scene buttons, another scene load, a screen that switches this
  // manager off) passes here, so the run's progress is always stored.
  onHeliDead.remove(this, &GameManager::InitUI);
  onHighscore.remove(this, &GameManager::UnlockHighscore);
  Save();
}

void GameManager::onDestroy() { onDisable(); }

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
  Lowpass();
}

void GameManager::Lowpass() {
  const auto& snapshot = engine::Time::timeScale() == 0 ? paused : unpaused;
  if (snapshot) snapshot->transitionTo(0.01f);
}

void GameManager::AudioToggle(int val) {
  if (val == 0 || val == 1) engine::EncryptedPrefs::setInt("SoundOn", val);
  const bool on = engine::EncryptedPrefs::getInt("SoundOn", 1) != 0;
  engine::AudioListener::setVolume(on ? 1.0f : 0.0f);
  if (audioOnIcon) audioOnIcon->setActive(on);
  if (audioOffIcon) audioOffIcon->setActive(!on);
}

void GameManager::ClickPlay() {
  if (clickSound) clickSound->play();
}

void GameManager::Save() {
  using engine::EncryptedPrefs;
  EncryptedPrefs::setInt("Lives", lives);
  EncryptedPrefs::setInt("Score", score);
  EncryptedPrefs::setInt("HighScore", highScore);
  EncryptedPrefs::setInt("Missiles", missilesAmount);
  EncryptedPrefs::setInt("Sheilds", sheildAmount);
  EncryptedPrefs::setInt("Special", specialAmount);
  EncryptedPrefs::setInt("CurrentLevel", currentLevel);
  EncryptedPrefs::setInt("CurrentPlayer", currentPlayer);
}

void GameManager::Load() {
  using engine::EncryptedPrefs;
  lives = EncryptedPrefs::getInt("Lives", 2);
  score = EncryptedPrefs::getInt("Score", 0);
  highScore = EncryptedPrefs::getInt("HighScore", 0);
  missilesAmount = EncryptedPrefs::getInt("Missiles", 50);
  sheildAmount = EncryptedPrefs::getInt("Sheilds", 2);
  specialAmount = EncryptedPrefs::getInt("Special", 1);
  currentLevel = EncryptedPrefs::getInt("CurrentLevel", 0);
  currentPlayer = EncryptedPrefs::getInt("CurrentPlayer", 0);
  AudioToggle(2);
}

void GameManager::JoyReset() {
  if (Joystick::i) Joystick::i->Reset();
}

void GameManager::ShowNotification(int index) {
  if (index < static_cast<int>(notifications.size()) && notifications[index])
    notifications[index]->setActive(true);
}
