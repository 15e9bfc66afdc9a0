/*
 * Keeps an ordered list of scene files and swaps the world's active scene for one of them, by
 * index or by name. A deferred request only stores an index in pending_; a system run in the
 * world's end-of-frame phase takes it and goes through the same immediate load that callers can
 * use directly. Names are derived from file paths on demand, so the build list is the single
 * source for both lookups. Failures are logged and reported as false.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

// ---------------------------------------------------------------- SceneEvent

void SceneEvent::raise(Scene& scene) {
  Scene* outer = raising_;  // a handler may load and raise again
  // Handlers added through SceneEvent::add dereference raising_, so it must be set before
  // event_.raise(). Putting the outer value back lets the remaining handlers of an interrupted
  // raise still get their own scene.
  raising_ = &scene;
  event_.raise();
  raising_ = outer;
}

// ---------------------------------------------------------------- SceneManager

namespace {
SceneManager* currentManager = nullptr;
}

SceneManager::SceneManager(World& world) : world_(world) {
  assert(!currentManager && "one scene manager at a time");
  currentManager = this;
  systemId_ = world_.addSystem(Phase::EndOfFrame, [this] {
    if (!pending_) return;
    int index = *pending_;
    // Cleared before loading, so a request made by a handler or a waking object during this load
    // stays pending for a later run instead of being wiped.
    pending_.reset();
    loadSceneNow(index);
  });
}

SceneManager::~SceneManager() {
  if (World::current() == &world_) world_.removeSystem(systemId_);
  if (currentManager == this) currentManager = nullptr;
}

SceneManager* SceneManager::current() { return currentManager; }
SceneManager& SceneManager::get() {
  assert(currentManager && "no scene manager");
  return *currentManager;
}

bool SceneManager::loadBuildList(const std::string& path) {
  std::string why;
  auto doc = SceneLoader::document(path, why, false);
  if (!doc) {
    log::error("The build list " + path + " cannot be read: " + why);
    return false;
  }
  if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    log::error("The build list " + path + " must be {\"scenes\": [FILE, ...]}");
    return false;
  }
  // Filled separately and moved in only at the end, so a bad entry halfway leaves the previous
  // build list untouched.
  std::vector<std::string> list;
  for (auto& s : (*doc)["scenes"]) {
    if (!s.is_string()) {
      log::error("The build list " + path + " lists something that is not a file name");
      return false;
    }
    list.push_back(s.get<std::string>());
  }
  buildList_ = std::move(list);
  return true;
}

void SceneManager::setBuildList(std::vector<std::string> scenePaths) {
  buildList_ = std::move(scenePaths);
}

std::string SceneManager::nameOfPath(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  constexpr std::string_view suffix = ".scene.json";
  // Without the full suffix the name is cut at its first dot: "maps/Cave.v2.json" gives "Cave".
  if (file.size() > suffix.size() && file.substr(file.size() - suffix.size()) == suffix)
    file.remove_suffix(suffix.size());
  else if (size_t dot = file.find('.'); dot != std::string_view::npos)
    file = file.substr(0, dot);
  return std::string(file);
}

std::string SceneManager::sceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  return nameOfPath(buildList_[buildIndex]);
}

// When two paths yield the same name, the lower index wins; the later one can be loaded only by
// index.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (int i = 0; i < sceneCount(); ++i)
    if (nameOfPath(buildList_[i]) == name) return i;
  return -1;
}

int SceneManager::indexOrLog(std::string_view name) const {
  int index = buildIndexOf(name);
  if (index < 0)
    log::error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not in the build list");
  return index;
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list");
    return false;
  }
  pending_ = buildIndex;
  return true;
}

bool SceneManager::loadScene(std::string_view name) {
  int index = indexOrLog(name);
  return index >= 0 && loadScene(index);
}

bool SceneManager::loadSceneNow(std::string_view name) {
  int index = indexOrLog(name);
  return index >= 0 && loadSceneNow(index);
}

// Leaves pending_ alone, so a request already waiting still takes effect at the end of the frame.
bool SceneManager::loadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list");
    return false;
  }
  // A copy, because handlers raised below may replace buildList_ while the path is still needed.
  const std::string path = buildList_[buildIndex];
  lastReport_ = LoadReport();
  // An unreadable file leaves the current scene in place rather than an empty world.
  auto doc = SceneLoader::readScene(path, lastReport_);
  if (!doc) {
    lastReport_.log();
    return false;
  }
  aboutToLoad.raise();
  world_.unloadActiveScene();
  previousSceneGone.raise();
  Scene& scene = world_.beginScene(nameOfPath(path), buildIndex, path);
  auto roots = SceneLoader::buildDocument(world_, *doc, path, lastReport_);
  lastReport_.log();
  // Checked just before each root wakes, since waking an earlier root can destroy a later one.
  for (GameObject* root : roots)
    if (root->isAlive()) world_.bringToLife(*root);
  sceneLoaded.raise();
  sceneLoadedWithScene.raise(scene);
  return true;
}

Scene& SceneManager::activeScene() { return world_.activeScene(); }

}  // namespace engine
