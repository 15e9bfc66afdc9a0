#pragma once
// The world: every live object, the frame loop with its fixed order, delayed calls, routines
// and deferred destruction. One world exists at a time (World::get()).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace engine {

// Points of the frame where engine systems (input, physics, rendering, audio, scene loading)
// plug in. In frame order:
enum class Phase {
  PlatformEvents,  // 1. input, window, focus; UI pointer events
  PhysicsStep,     // 3. after each fixedUpdate pass: the physics step and trigger callbacks
  Render,          // 7.
  AfterGui,        // after the two onGui passes (audio mixing, overlays)
  EndOfFrame,      // 9. after pending destructions (a pending scene load)
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  static World& get();
  static World* current();

  // ---- objects ----
  // A new live object in the active scene (or under parent), active, with a Transform.
  GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr,
                           std::unique_ptr<Transform> transform = nullptr);
  // An object that is built first and brought to life later (loaders). Not findable, no
  // lifecycle until bringToLife(root).
  GameObject& createUnborn(std::string name, Transform* parent = nullptr,
                           std::unique_ptr<Transform> transform = nullptr);
  // awake and onEnable of every component of the tree, parents first, in declaration order.
  void bringToLife(GameObject& root);
  // A template object (prefab) owned by the caller: outside every scene.
  static std::unique_ptr<GameObject> createTemplate(std::string name,
                                                    std::unique_ptr<Transform> transform = nullptr);

  // Copies a tree; references inside it point into the copy, references outside are kept.
  // The copy's root is named "<name>(Clone)".
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  GameObject& instantiate(const GameObject& original, const vec3& position, const quat& rotation,
                          Transform* parent = nullptr);
  // Deep copy without lifecycle (the loader builds prefab instances with it).
  GameObject& cloneUnborn(const GameObject& original, Transform* parent);

  // Marks for destruction at the end of the frame (or after delay scaled seconds; the
  // earliest of several delays wins).
  void destroy(GameObject& obj, float delay = 0);
  void destroy(Component& c, float delay = 0);
  void dontDestroyOnLoad(GameObject& obj);

  // Finds among active objects in creation order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy()))
        if (auto* c = o->getComponent<T>(); c && (includeInactive || c->enabled())) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy()))
        for (auto* c : o->getComponents<T>())
          if (includeInactive || c->enabled()) out.push_back(c);
    return out;
  }
  // Every live object in creation order (nulls are objects destroyed this frame).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Path "/Root/Child/..." by names, first match at each level, inactive objects included.
  GameObject* findByPath(std::string_view path) const;

  // ---- scenes ----
  Scene& activeScene() { return *activeScene_; }
  Scene& keptScene() { return *keptScene_; }
  // Makes a new empty scene the active one (the scene loader fills it).
  Scene& beginScene(std::string name, int buildIndex, std::string path);
  // Destroys every object of the active scene now, with the scene marked not loaded.
  void unloadActiveScene();

  // ---- frame ----
  // Runs one frame of unscaledDt seconds (clamped to the largest frame time).
  void frame(float unscaledDt);
  // Quit: onApplicationQuit everywhere, then every object is destroyed.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }
  bool isQuitting() const { return quitting_; }
  void applicationFocus(bool focused);
  // Asked at the start of every frame: true while the platform has the game paused.
  void setPausedByPlatform(std::function<bool()> test) { pausedByPlatform_ = std::move(test); }

  int addSystem(Phase phase, std::function<void()> fn);
  void removeSystem(int id);

  // ---- delayed calls and routines (Behaviour uses these) ----
  void scheduleInvoke(Behaviour& target, std::string name, std::function<void()> call,
                      float seconds);
  bool isInvoking(const Behaviour& target, std::string_view name) const;  // "" = any
  void cancelInvokes(const Behaviour& target, std::string_view name);     // "" = all
  uint64_t startRoutine(Behaviour& owner, Routine routine);
  void stopRoutine(uint64_t id);
  void stopRoutines(const Behaviour& owner);
  void stopRoutinesOfObject(const GameObject& obj);
  size_t routineCount() const;

  // ---- engine internals used by components ----
  void hookAdd(Behaviour& b);
  void hookRemove(Behaviour& b);
  void queueStart(Behaviour& b);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void awakeComponent(Component& c);

 private:
  struct Invoke;
  struct RoutineSlot;
  struct System;

  GameObject& makeObject(std::string name, Transform* parent, std::unique_ptr<Transform> t,
                         bool live);
  void registerObject(GameObject& obj);
  void runFixedSteps();
  void runStarts();
  void runInvokesAndRoutines();
  void runSystems(Phase phase);
  void processDestroys();
  void destroyNow(GameObject& obj);
  void destroyComponentNow(Component& c);
  void compact();
  void setLifecycleLive(GameObject& root, bool live);

  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t objectHoles_ = 0;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* keptScene_ = nullptr;

  struct HookList {
    std::vector<Behaviour*> items;
    size_t holes = 0;
  };
  HookList hooks_[kHookListCount];
  std::vector<Ref<Behaviour>> startQueue_;

  std::vector<Invoke> invokes_;
  uint64_t invokeSeq_ = 0;
  std::vector<RoutineSlot> routines_;
  uint64_t routineSeq_ = 0;
  std::vector<System> systems_;
  int systemSeq_ = 0;

  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroy_;

  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool quitting_ = false;
  std::function<bool()> pausedByPlatform_;
};

// Conveniences in the engine's usual spelling, acting on the current world.
inline GameObject& instantiate(const GameObject& original, Transform* parent = nullptr) {
  return World::get().instantiate(original, parent);
}
inline GameObject& instantiate(const GameObject& original, const vec3& p, const quat& r,
                               Transform* parent = nullptr) {
  return World::get().instantiate(original, p, r, parent);
}
inline void destroy(GameObject& obj, float delay = 0) { World::get().destroy(obj, delay); }
inline void destroy(Component& c, float delay = 0) { World::get().destroy(c, delay); }
inline GameObject* find(std::string_view name) { return World::get().find(name); }
inline GameObject* findWithTag(std::string_view tag) { return World::get().findWithTag(tag); }

}  // namespace engine
