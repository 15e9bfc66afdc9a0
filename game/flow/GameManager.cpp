#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Config.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/Progress.h"
#include "game/flow/ReplayCounter.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/ToggleShooting.h"
#include "game/services/GPGManager.h"
#include "game/services/GoogleAdsManager.h"

namespace {
engine::ResetOnTest resetGameState([] {
  GameManager::score = GameManager::highScore = GameManager::lives = 0;
  GameManager::missilesAmount = GameManager::sheildAmount = GameManager::specialAmount = 0;
  GameManager::currentLevel = GameManager::currentPlayer = 0;
  GameManager::i.reset();
});

bool heliAlive() { return Heli::i.alive(); }
bool online() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void loadScene(int buildIndex) {
  if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(buildIndex);
}

int activeBuildIndex() {
  auto* scenes = engine::SceneManager::current();
  return scenes ? scenes->activeScene().buildIndex : engine::World::get().activeScene().buildIndex;
}
}  // namespace

void GameManager::describe(engine::Fields& f) {
  f("paused", paused);
  f("unpaused", unpaused);
  f("OnPause", OnPause);
  f("isLevelComplete", isLevelComplete);
  f("clickSound", clickSound, engine::Required{});
  f("playerParent", playerParent, engine::Required{});
  f("playerSpawn", playerSpawn, engine::Required{});
  f("getLifeUI", getLifeUI, engine::Required{});
  f("EndStats", EndStats, engine::Required{});
  f("noNetworkIcon", noNetworkIcon, engine::Required{});
  f("deaths", deaths);
  f("kills", kills);
  f("powerupsContainer", powerupsContainer);
  f("giftSlider", giftSlider, engine::Required{});
  f("maxScore", maxScore);
  f("LevelSelectionSO", LevelSelectionSO);
  f("PlayerSelectionSO", PlayerSelectionSO);
  f("audioOnIcon", audioOnIcon, engine::Required{});
  f("audioOffIcon", audioOffIcon, engine::Required{});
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
  ops("Restart", &GameManager::Restart);
  ops("Quit", &GameManager::Quit);
  ops("LoadMainScene", &GameManager::LoadMainScene);
  ops("LoadNextScene", &GameManager::LoadNextScene);
  ops("JoyReset", &GameManager::JoyReset);
}

void GameManager::onEnable() {
  if (auto* scenes = engine::SceneManager::current())
    scenes->sceneLoadedWithScene.add(this, &GameManager::OnLevelFinishedLoading);
}

void GameManager::OnLevelFinishedLoading(engine::Scene&) {
  onHighscore.add(this, &GameManager::UnlockHighscore);
  i = this;
  lifeAdCount = 3;
  onHeliDead.add(this, &GameManager::InitUI);
  progress::useSaveSlotSalt();
  // Only a boss of the gameplay scene itself can be found here: the level is not built yet.
  if (engine::GameObject* found = engine::find("BOSS")) {
    boss = found;
    if (helipad) helipad->setActive(false);
  }
  engine::Time::setTimeScale(1);
  OnPause = false;
  Lowpass();
  Load();

  const int levels = LevelSelectionSO ? static_cast<int>(LevelSelectionSO->levelPrefabs.size()) : 0;
  if (levels > 0) {
    // A stored level outside the list (an old or foreign save) plays the nearest level there
    // is, and that level becomes the one saved.
    currentLevel = std::clamp(currentLevel, 0, levels - 1);
    if (const engine::GameObject* level = LevelSelectionSO->levelPrefabs[currentLevel].get())
      engine::instantiate(*level, level->transform().position(), level->transform().rotation());
  }
  Respawn(false);
  lvlCount = levels - 1;
  if (GoogleAdsManager::i) GoogleAdsManager::i->RemoveBanner();
}

void GameManager::onDisable() {
  // Every way out of the level (scene buttons, another scene load, a screen that switches this
  // manager off) passes here, so the run's progress is always stored.
  onHeliDead.remove(this, &GameManager::InitUI);
  onHighscore.remove(this, &GameManager::UnlockHighscore);
  Save();
  if (auto* scenes = engine::SceneManager::current())
    scenes->sceneLoadedWithScene.remove(this, &GameManager::OnLevelFinishedLoading);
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

  // The icon belongs to the extra-life panel: it is left alone while anything still flies.
  if (lives <= 0 && !heliAlive() && noNetworkIcon) noNetworkIcon->setActive(!online());
  if (getLifeUI) {
    if (auto* button = getLifeUI->getComponent<engine::Button>())
      button->interactable = lifeAdCount >= 1 && online();
  }
  if (giftSlider) {
    // The image keeps the fill within 0..1, so the bar stays full from maxScore on.
    giftSlider->setFillAmount(lives <= 5 ? static_cast<float>(score) / static_cast<float>(maxScore)
                                         : 0.0f);
  }

  if (lives > 0 && !heliAlive()) Respawn(true);
  Reward();

  if (!highScoreSeen_ || highScore != seenHighScore_) {
    highScoreSeen_ = true;
    seenHighScore_ = highScore;
    onHighscore.raise();
  }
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
  // Loaded now so that one is ready if the player asks the panel for a life.
  if (GoogleAdsManager::i) GoogleAdsManager::i->LoadRewardedAd();
  if (!getLifeUI) return;
  getLifeUI->setActive(lives <= 0);
  if (auto* label = getLifeUI->getComponentInChildren<engine::Text>(true))
    label->text = std::to_string(lifeAdCount);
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

void GameManager::UnlockHighscore() {
  if (highScore > 4999999 && GPGManager::i)
    GPGManager::i->UnlockAchievement(engine::Config::text("gameServices.achievements.highScore"));
}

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
  progress::applySoundSetting(val, 1, audioOnIcon, audioOffIcon);
}

void GameManager::ClickPlay() {
  if (clickSound) clickSound->play();
}

void GameManager::Restart() {
  ReplayCounter::replay += 1;
  OneSittingCounter::diedTimes = 0;
  Heli::immortal = 0;
  loadScene(activeBuildIndex());
  OnPause = false;
}

void GameManager::Quit() {
  engine::Application::quit();
  ReplayCounter::replay = 0;
  OneSittingCounter::diedTimes = 0;
}

void GameManager::LoadMainScene() {
  engine::Time::setTimeScale(1);
  Heli::immortal = 0;
  loadScene(0);
}

void GameManager::LoadNextScene() {
  OnPause = false;
  engine::Time::setTimeScale(1);
  currentLevel += 1;
  // Past the last template the menu shows its coming-soon state with this very value.
  loadScene(currentLevel > lvlCount ? 0 : activeBuildIndex());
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
