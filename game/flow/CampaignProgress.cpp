/*
 * Maps campaign map numbers to scene names and preference keys, reads and writes progress under
 * those keys, and issues the scene loads. Reads replace implausible values with the caller's
 * default, while writes store what they are given. Reads use the salt they find, so callers choose
 * it first; the store functions switch to the common one and do not switch back.
 */
#include "game/flow/CampaignProgress.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/flow/Progress.h"

namespace campaign {

int mapOfScene(std::string_view sceneName) {
  // Compares whole names, so "Heli3" gives 3 while "Heli1" gives 0, because map 1 has no number.
  for (int map = 1; map <= kMaps; ++map)
    if (sceneName == sceneOfMap(map)) return map;
  return 0;
}

std::string flagKey(int map) { return "map" + std::to_string(map) + "beat"; }

std::string sceneOfMap(int map) { return map == 1 ? "Heli" : "Heli" + std::to_string(map); }

int readFlag(int map, int missingValue) {
  const int value = engine::EncryptedPrefs::getInt(flagKey(map), missingValue);
  return value == 0 || value == 1 ? value : missingValue;
}

int readScore(int map, int missingValue) {
  const int value = engine::EncryptedPrefs::getInt(sceneOfMap(map), missingValue);
  return value >= 0 && value <= kMaxScore ? value : missingValue;
}

void storeFlag(int map, int value) {
  progress::useCommonSalt();
  engine::EncryptedPrefs::setInt(flagKey(map), value);
  engine::EncryptedPrefs::save();
}

void storeScore(int map, int value) {
  progress::useCommonSalt();
  engine::EncryptedPrefs::setInt(sceneOfMap(map), value);
  engine::EncryptedPrefs::save();
}

std::string exitScene(int map4Missing) { return readFlag(4, map4Missing) == 1 ? "Ending" : "Main"; }

void loadScene(std::string_view name) {
  if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(name);
}

void loadSceneOrMain(std::string_view name) {
  auto* scenes = engine::SceneManager::current();
  // The fallback runs only when the first load reports failure; without a scene manager nothing
  // loads.
  if (scenes && !scenes->loadScene(name)) scenes->loadScene("Main");
}

void reloadActiveScene() {
  if (auto* scenes = engine::SceneManager::current())
    scenes->loadScene(scenes->activeScene().buildIndex);
}

std::string activeSceneName() {
  auto* scenes = engine::SceneManager::current();
  return scenes ? scenes->activeScene().name : engine::World::get().activeScene().name;
}

}  // namespace campaign
