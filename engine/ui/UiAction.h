#pragma once
// Actions that scene data binds to UI events (a button's click, a slider's change): a target
// component and the name of one of its bound operations (engine/core/Component.h Operations),
// with arguments. Code adds listeners of its own beside them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct UiAction {
  UiAction() = default;
  UiAction(Ref<Component> target_, std::string operation_, std::string args_ = {})
      : target(std::move(target_)), operation(std::move(operation_)), args(std::move(args_)) {}

  // The component whose operation runs. A reference to the object alone (its Transform, or
  // any component lacking the operation) means the first component on that object that has
  // an operation of that name.
  Ref<Component> target;
  std::string operation;
  // The arguments as a JSON array ("[1]", "[\"https://...\"]"); a single value stands for a
  // one-element array; empty means none, so a slider passes its new value.
  std::string args;

  // Runs the action; json arguments (when non-null) replace empty args. A missing target or
  // operation, or args that are not JSON, is logged and skipped. "SetActive" with true or
  // false, when no component of the target's object has an operation of that name, switches
  // the object itself on or off (menus open and close their panels this way); "SetEnabled"
  // likewise switches the target component on or off (a panel's slide starts this way).
  void invoke(const Json* dynamicArgs = nullptr) const;
  static constexpr const char* kSetActive = "SetActive";
  static constexpr const char* kSetEnabled = "SetEnabled";

  void describe(Fields& f) {
    f("target", target);
    f("operation", operation);
    f("args", args);
  }

 private:
  void setActive(GameObject& obj, const Json* dynamicArgs) const;
  void setEnabled(Component& c, const Json* dynamicArgs) const;
  bool flag(const Json* dynamicArgs, bool& value) const;
  mutable std::string parsedFrom_;
  mutable Json parsed_;
  mutable bool parseFailed_ = false;
};

// A click: the scene's actions, then the listeners added in code.
class UiEvent {
 public:
  std::vector<UiAction> actions;

  template <class T>
  void addListener(T* owner, void (T::*method)()) {
    listeners_.add(owner, method);
  }
  template <class T>
  void removeListener(T* owner, void (T::*method)()) {
    listeners_.remove(owner, method);
  }
  void removeAllListeners(const void* owner) { listeners_.removeAll(owner); }
  void invoke();

 private:
  Event listeners_;
};

// A value change: each action with empty args receives the new value.
class UiFloatEvent {
 public:
  std::vector<UiAction> actions;

  void addListener(const void* owner, std::function<void(float)> fn);
  void removeAllListeners(const void* owner);
  void invoke(float value);

 private:
  struct Listener {
    const void* owner;
    std::function<void(float)> fn;
  };
  std::vector<Listener> listeners_;
  Json argument_ = Json::array({0.0});
};

}  // namespace engine
