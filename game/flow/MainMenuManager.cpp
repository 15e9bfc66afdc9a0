#include "game/flow/MainMenuManager.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/Progress.h"
#include "game/services/GPGManager.h"

void MainMenuManager::describe(engine::Fields& f) {
  f("levelSelectionSO", levelSelectionSO);
  f("audioOnIcon", audioOnIcon, engine::Required{});
  f("audioOffIcon", audioOffIcon, engine::Required{});
  f("noNetworkIcon", noNetworkIcon, engine::Required{});
  f("environments", environments);
  f("lvlCount", lvlCount);
  f("content", content, engine::Required{});
}

void MainMenuManager::operations(engine::Operations<MainMenuManager>& ops) {
  ops("SelectLevel", &MainMenuManager::SelectLevel);
  ops("ComingSoon", &MainMenuManager::ComingSoon);
  ops("LoadScene", &MainMenuManager::LoadScene);
  ops("AudioToggle", &MainMenuManager::AudioToggle);
  ops("CheckForUpdates", &MainMenuManager::CheckForUpdates);
  ops("Quit", &MainMenuManager::Quit);
  ops("SaveDefault", &MainMenuManager::SaveDefault);
  ops("ClearSaves", &MainMenuManager::ClearSaves);
}

void MainMenuManager::awake() {
  // The menu is the game's first store access: everything after it, the helicopter pages
  // included, reads and writes under the save-slot salt.
  progress::useSaveSlotSalt();
  // The cloud's answer, and its merge into the store, arrive later.
  if (GPGManager::i) GPGManager::i->LoadGameFromCloud();
  SaveDefault();
}

void MainMenuManager::onApplicationQuit() {
  engine::EncryptedPrefs::setInt("CurrentLevel", GameManager::currentLevel);
  if (GPGManager::i) GPGManager::i->SaveGameToCloud();
}

void MainMenuManager::onEnable() {
  if (auto* scenes = engine::SceneManager::current())
    scenes->sceneLoadedWithScene.add(this, &MainMenuManager::OnLevelFinishedLoading);
}

void MainMenuManager::onDisable() {
  if (auto* scenes = engine::SceneManager::current())
    scenes->sceneLoadedWithScene.remove(this, &MainMenuManager::OnLevelFinishedLoading);
}

void MainMenuManager::onDestroy() { onDisable(); }

void MainMenuManager::update() {
  if (noNetworkIcon)
    noNetworkIcon->setActive(engine::Application::internetReachability() ==
                             engine::NetworkReachability::NotReachable);
}

void MainMenuManager::OnLevelFinishedLoading(engine::Scene&) {
  AudioToggle(2);
  GameManager::currentLevel = engine::EncryptedPrefs::getInt("CurrentLevel", 0);
  GameManager::currentPlayer = engine::EncryptedPrefs::getInt("CurrentPlayer", 0);
  lvlCount = levelCount() - 1;
  // After the last level the selection is one step past it: the menu opens on the coming-soon
  // content, not on a level that Play would refuse.
  ComingSoon();
  if (environments.empty()) return;
  // Every style a level writes has its backdrop; anything else stored (an old or foreign save)
  // gets the first one rather than none.
  int style = engine::EncryptedPrefs::getInt("Menu", 0);
  if (style < 0 || style >= static_cast<int>(environments.size())) style = 0;
  if (const engine::GameObject* backdrop = environments[style].get())
    engine::instantiate(*backdrop, backdrop->transform().position(), engine::math::kIdentity);
}

int MainMenuManager::levelCount() const {
  return levelSelectionSO ? static_cast<int>(levelSelectionSO->levelPrefabs.size()) : 0;
}

void MainMenuManager::SelectLevel(int value) {
  const int n = levelCount();
  if (GameManager::currentLevel < n) {
    // One step past the last level is the coming-soon state; below the first there is nothing.
    GameManager::currentLevel = std::max(0, GameManager::currentLevel + value);
  } else {
    GameManager::currentLevel = n - 1;
  }
  engine::EncryptedPrefs::setInt("CurrentLevel", GameManager::currentLevel);
}

void MainMenuManager::ComingSoon() {
  if (content) content->setActive(GameManager::currentLevel > lvlCount);
}

void MainMenuManager::LoadScene() {
  if (GameManager::currentLevel > lvlCount) return;
  if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(1);
}

void MainMenuManager::AudioToggle(int val) {
  // A missing setting counts as off here, and as on in the level run.
  progress::applySoundSetting(val, 0, audioOnIcon, audioOffIcon);
}

void MainMenuManager::CheckForUpdates(std::string url) {
  if (!url.empty()) engine::Application::openURL(url);
}

void MainMenuManager::Quit() { engine::Application::quit(); }

void MainMenuManager::SaveDefault() {
  static const std::pair<const char*, int> kDefaults[] = {
      {"Lives", 2},        {"Score", 0},         {"Missiles", 50}, {"Sheilds", 2}, {"Special", 1},
      {"CurrentLevel", 0}, {"CurrentPlayer", 0}, {"SoundOn", 1},   {"Menu", 0}};
  for (const auto& [key, value] : kDefaults)
    if (!engine::EncryptedPrefs::hasKey(key)) engine::EncryptedPrefs::setInt(key, value);
}

void MainMenuManager::ClearSaves() { engine::EncryptedPrefs::deleteAll(); }
