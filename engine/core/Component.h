#pragma once
// Components, behaviours, their types and bindable operations.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Behaviour;
class Collider;
class World;
class Routine;

using Json = nlohmann::json;

// Frame hooks that are dispatched from per-hook lists. A type only joins the lists of the
// hooks it overrides, so a thousand components without fixedUpdate cost nothing there.
enum Hook : uint32_t {
  HookUpdate = 1u << 0,
  HookLateUpdate = 1u << 1,
  HookFixedUpdate = 1u << 2,
  HookOnGui = 1u << 3,
  HookApplicationQuit = 1u << 4,
  HookApplicationFocus = 1u << 5,
};
constexpr int kHookListCount = 6;

// An operation that scene data or scripted play can call by name (button actions, invokes
// scheduled by name). Arguments arrive as a JSON array.
using Operation = std::function<void(Component&, const Json& args)>;
// What is wrong with arguments for an operation (a number its parameter cannot hold), or none.
using ArgumentCheck = std::function<std::optional<std::string>(const Json& args)>;

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  uint32_t hooks = 0;
  std::map<std::string, Operation, std::less<>> operations;
  std::map<std::string, ArgumentCheck, std::less<>> argumentChecks;
  const Operation* operation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }
  std::optional<std::string> argumentProblem(std::string_view op, const Json& args) const {
    auto it = argumentChecks.find(op);
    return it == argumentChecks.end() ? std::nullopt : it->second(args);
  }
};

// Collects a type's bindable operations: ops("SelectLevel", &MainMenuManager::SelectLevel).
template <class T>
class Operations {
 public:
  explicit Operations(ComponentType& type) : type_(type) {}
  template <class R, class... A>
  void operator()(const char* name, R (T::*method)(A...)) {
    type_.operations[name] = [method](Component& c, const Json& args) {
      call(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
    };
    type_.argumentChecks[name] = [](const Json& args) {
      return firstProblem<std::decay_t<A>...>(args, std::index_sequence_for<A...>{});
    };
  }

 private:
  template <class... V, size_t... I>
  static std::optional<std::string> firstProblem(const Json& args, std::index_sequence<I...>) {
    std::optional<std::string> problem;
    ((problem = problem ? problem : argumentProblem<V>(args, I)), ...);
    return problem;
  }
  // A number the parameter cannot hold. Calls go ahead regardless (a button's data is not
  // refused at a tap), with the number brought into the parameter's range.
  template <class V>
  static std::optional<std::string> argumentProblem(const Json& args, size_t i) {
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
      if (!args.is_array() || i >= args.size() || !args[i].is_number()) return std::nullopt;
      const double d = args[i].get<double>();
      if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<V>::lowest()) ||
          d > static_cast<double>(std::numeric_limits<V>::max()))
        return "argument " + std::to_string(i + 1) + " (" + args[i].dump() + ") is out of range";
    }
    return std::nullopt;
  }
  template <class V>
  static V inRange(double d) {
    if (std::isnan(d)) return V{};
    // Compared as doubles: the largest integers are not exact there, so the ends are taken
    // directly rather than converted.
    if (d <= static_cast<double>(std::numeric_limits<V>::lowest()))
      return std::numeric_limits<V>::lowest();
    if (d >= static_cast<double>(std::numeric_limits<V>::max()))
      return std::numeric_limits<V>::max();
    return static_cast<V>(d);
  }
  template <class R, class... A, size_t... I>
  static void call(T& self, R (T::*method)(A...), const Json& args, std::index_sequence<I...>) {
    (self.*method)(argument<std::decay_t<A>>(args, I)...);
  }
  template <class V>
  static V argument(const Json& args, size_t i) {
    if (!args.is_array() || i >= args.size()) return V{};
    const Json& a = args[i];
    if constexpr (std::is_same_v<V, bool>) {
      return a.is_boolean() ? a.get<bool>() : (a.is_number() ? a.get<double>() != 0 : false);
    } else if constexpr (std::is_arithmetic_v<V>) {
      return a.is_number() ? inRange<V>(a.get<double>())
                           : (a.is_boolean() ? V(a.get<bool>()) : V{});
    } else if constexpr (std::is_same_v<V, std::string>) {
      return a.is_string() ? a.get<std::string>() : a.dump();
    } else {
      return V{};
    }
  }
  ComponentType& type_;
};

class Component : public Object {
 public:
  Component() = default;
  // Copies carry the field values only; instantiate attaches them to the new object.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  virtual const ComponentType& type() const = 0;
  std::string_view typeName() const { return type().name; }
  virtual std::unique_ptr<Component> clone() const = 0;
  virtual void describe(Fields&) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Active in hierarchy and enabled.
  bool isActiveAndEnabled() const { return active_; }
  bool compareTag(std::string_view tag) const;
  const std::string& tag() const;
  const std::string& name() const;

  // Engine side, not for game code: called when the component starts or stops being active
  // and enabled, and around its object's life. Engine components (colliders, renderers)
  // register with their systems here; Behaviour turns them into its hooks.
  virtual void engineAwake() {}
  virtual void engineActivate() {}
  virtual void engineDeactivate() {}
  // At the start of its object's destruction, before the object's children are torn down.
  virtual void engineBeforeDestroy() {}
  virtual void engineDestroy() {}

  bool awoken() const { return awoken_; }
  // Marked for destruction at the end of this frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool active_ = false;
  bool awoken_ = false;
  bool destroyed_ = false;
  bool destroyPending_ = false;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o) {}
  ~Behaviour() override;

  // Hooks are public so a type's overrides can be detected when it registers.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onDisable() {}
  // Its object is being destroyed and the tree below it is still whole: the one moment to let
  // a child go (a trail left to fade) before it goes down too. onDestroy follows, after the
  // children's.
  virtual void onBeforeDestroy() {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  virtual void onApplicationFocus(bool) {}
  virtual void onGui() {}

  // Delayed calls of this behaviour's own operations; they lapse when it is destroyed and
  // keep running while it is disabled.
  template <class T>
  void invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    scheduleInvoke(
        {}, [self, method] { (self->*method)(); }, seconds);
  }
  // By the name of a bound operation (see Operations).
  void invoke(std::string_view operation, float seconds);
  bool isInvoking(std::string_view operation) const;
  bool isInvoking() const;
  void cancelInvoke();
  void cancelInvoke(std::string_view operation);

  // Timed multi-step routines. They stop when this behaviour's object is deactivated or
  // destroyed, and keep running while the behaviour is disabled.
  uint64_t startRoutine(Routine routine);
  void stopRoutine(uint64_t id);
  void stopAllRoutines();

  bool started() const { return started_; }

  void engineAwake() override;
  void engineActivate() override;
  void engineDeactivate() override;
  void engineBeforeDestroy() override { onBeforeDestroy(); }
  void engineDestroy() override;

 private:
  friend class World;
  void scheduleInvoke(std::string name, std::function<void()> call, float seconds);
  bool started_ = false;
  bool startQueued_ = false;
  int hookIndex_[kHookListCount] = {-1, -1, -1, -1, -1, -1};
};

namespace detail {
template <class T>
constexpr uint32_t hookMask() {
  uint32_t m = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) m |= HookUpdate;
    if (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) m |= HookLateUpdate;
    if (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) m |= HookFixedUpdate;
    if (!std::is_same_v<decltype(&T::onGui), void (Behaviour::*)()>) m |= HookOnGui;
    if (!std::is_same_v<decltype(&T::onApplicationQuit), void (Behaviour::*)()>)
      m |= HookApplicationQuit;
    if (!std::is_same_v<decltype(&T::onApplicationFocus), void (Behaviour::*)(bool)>)
      m |= HookApplicationFocus;
  }
  return m;
}
template <class T>
concept HasOperations = requires(Operations<T>& o) {
  T::operations(o);
};
}  // namespace detail

// The one ComponentType of T, built on first use.
template <class T>
const ComponentType& componentType() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = std::string(T::kTypeName);
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::make_unique<T>(); };
    t.hooks = detail::hookMask<T>();
    if constexpr (detail::HasOperations<T>) {
      Operations<T> ops(t);
      T::operations(ops);
    }
    return t;
  }();
  return type;
}

// Component types by name, for scene data and scripted play.
class ComponentRegistry {
 public:
  // Each type is registered once; a second registration of a name throws std::logic_error.
  template <class T>
  static void add() {
    addType(componentType<T>());
  }
  static void addType(const ComponentType& type);
  static const ComponentType* find(std::string_view name);
  static std::vector<const ComponentType*> all();
};

}  // namespace engine

// Declares a component class's type. Put it first in the class body; it leaves access public.
#define ENGINE_COMPONENT(T)                                                                     \
 public:                                                                                        \
  static constexpr std::string_view kTypeName = #T;                                             \
  const ::engine::ComponentType& type() const override { return ::engine::componentType<T>(); } \
  std::unique_ptr<::engine::Component> clone() const override { return std::make_unique<T>(*this); }
