#pragma once
// The build list and scene loading. A load asked for during a frame takes effect at the end of
// that frame: the old scene's objects are destroyed with the scene marked not loaded, objects
// kept across loads survive, the new scene's objects wake in file order, the scene-loaded
// events are raised, and the next frame begins with their start calls.
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/LoadReport.h"
#include "engine/scene/Scene.h"

namespace engine {

class World;

// An event whose handlers receive the scene (scene-loaded with the scene passed). It is an
// Event underneath, with the same rules: added and removed by owner and method, removal while
// raising skips the handler, handlers of dead owners are skipped.
class SceneEvent {
 public:
  SceneEvent() = default;
  SceneEvent(const SceneEvent&) = delete;  // handlers hold on to this event

  template <class T>
  void add(T* owner, void (T::*method)(Scene&)) {
    std::shared_ptr<Liveness> life;
    if constexpr (std::is_base_of_v<Object, T>) life = static_cast<const Object*>(owner)->life();
    event_.add(owner, methodKey(method), [this, owner, method, life] {
      if (!life || life->alive) (owner->*method)(*raising_);
    });
  }
  template <class T>
  void remove(T* owner, void (T::*method)(Scene&)) {
    event_.remove(owner, methodKey(method));
  }
  void add(const void* owner, std::string name, std::function<void(Scene&)> fn) {
    event_.add(owner, "named:" + name, [this, fn = std::move(fn)] { fn(*raising_); });
  }
  void remove(const void* owner, const std::string& name) { event_.remove(owner, "named:" + name); }
  void removeAll(const void* owner) { event_.removeAll(owner); }
  void clear() { event_.clear(); }
  size_t size() const { return event_.size(); }
  void raise(Scene& scene);

 private:
  template <class M>
  static std::string methodKey(M method) {
    std::string k(sizeof(M), '\0');
    std::memcpy(k.data(), &method, sizeof(M));
    return "method:" + k;
  }
  Event event_;
  Scene* raising_ = nullptr;
};

class SceneManager {
 public:
  // Plugs into the world's end of frame. One manager at a time; it becomes current().
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  static SceneManager* current();
  static SceneManager& get();

  // ---- build list ----
  // Reads {"scenes": [FILE, ...]} (a file under assets/). False, logged, when unusable.
  bool loadBuildList(const std::string& path = "build.json");
  void setBuildList(std::vector<std::string> scenePaths);
  const std::vector<std::string>& buildList() const { return buildList_; }
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  // "scenes/Heli.scene.json" is the scene "Heli".
  static std::string nameOfPath(std::string_view path);
  std::string sceneName(int buildIndex) const;
  // -1 when the name is not in the build list.
  int buildIndexOf(std::string_view name) const;

  // ---- loading ----
  // Takes effect at the end of the current frame; a later request in the same frame replaces
  // an earlier one. A name or index not in the build list is logged and changes nothing.
  bool loadScene(int buildIndex);
  bool loadScene(std::string_view name);
  bool loadPending() const { return pending_.has_value(); }
  // Loads at once (start-up, tests, tools). False when the scene is unknown or its file
  // cannot be read, in which case the current scene stays.
  bool loadSceneNow(int buildIndex);
  bool loadSceneNow(std::string_view name);
  Scene& activeScene();
  // The problems of the last load (also written to the log).
  const LoadReport& lastReport() const { return lastReport_; }

  // Raised as a load takes effect, before the old scene goes.
  Event aboutToLoad;
  // Raised once the old scene's objects are gone (what they stored on their way out is in
  // memory now), before the new scene's are built. Preferences are flushed here.
  Event previousSceneGone;
  // Raised once the new scene's objects have woken.
  Event sceneLoaded;
  SceneEvent sceneLoadedWithScene;

 private:
  int indexOrLog(std::string_view name) const;
  World& world_;
  int systemId_ = 0;
  std::vector<std::string> buildList_;
  std::optional<int> pending_;
  LoadReport lastReport_;
};

}  // namespace engine
