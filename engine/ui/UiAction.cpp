/*
 * Runs the operations that scene data binds to UI events, then the listeners added in code. An
 * action looks its operation up by name on every call, first on the target component, then on the
 * rest of its object, and falls back to two built-in switches. Its argument text is parsed once
 * and kept, while a value event hands its number over in a one-element array that stands in for
 * empty text.
 */
#include "engine/ui/UiAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The action's own args win over the event's; empty args with no event value parse to a discarded
// value, which fails the type test. Numbers count as true unless 0, so a slider passing [0.0]
// gives false.
bool UiAction::flag(const Json* dynamicArgs, bool& out) const {
  Json value = dynamicArgs && args.empty() ? *dynamicArgs : Json::parse(args, nullptr, false);
  if (value.is_array() && !value.empty()) value = value[0];
  if (!value.is_boolean() && !value.is_number()) return false;
  out = value.is_boolean() ? value.get<bool>() : value.get<double>() != 0;
  return true;
}

void UiAction::setActive(GameObject& obj, const Json* dynamicArgs) const {
  bool on = false;
  if (!flag(dynamicArgs, on)) {
    log::error("UI action \"SetActive\" on " + obj.name + " needs true or false: " + args);
    return;
  }
  obj.setActive(on);
}

void UiAction::setEnabled(Component& c, const Json* dynamicArgs) const {
  bool on = false;
  if (!flag(dynamicArgs, on)) {
    log::error("UI action \"SetEnabled\" on " + c.gameObject().name +
               " needs true or false: " + args);
    return;
  }
  c.setEnabled(on);
}

void UiAction::invoke(const Json* dynamicArgs) const {
  Component* c = target.get();
  if (!c) {
    log::warning("UI action \"" + operation + "\" has no target");
    return;
  }
  const Operation* op = c->type().operation(operation);
  if (!op) {
    for (auto& other : c->gameObject().components())
      if ((op = other->type().operation(operation))) {
        // The operation must run on the component whose type defines it, so c moves there from the
        // target.
        c = other.get();
        break;
      }
  }
  // Tried only after the search, so a component's own operation of this name wins.
  if (!op && operation == kSetActive) {
    setActive(c->gameObject(), dynamicArgs);
    return;
  }
  if (!op && operation == kSetEnabled) {
    setEnabled(*target.get(), dynamicArgs);
    return;
  }
  if (!op) {
    log::error("UI action: " + c->gameObject().name + " has no operation named \"" + operation +
               "\"");
    return;
  }
  const Json* a = dynamicArgs;
  if (!args.empty() || !a) {
    // Parsed once per text: a watcher may raise a click every frame.
    if (parsedFrom_ != args || (parsed_.is_null() && !parseFailed_)) {
      parsedFrom_ = args;
      parseFailed_ = false;
      if (args.empty()) {
        parsed_ = Json::array();
      } else {
        parsed_ = Json::parse(args, nullptr, false);
        if (parsed_.is_discarded()) {
          // The flag keeps the same bad text from being parsed again, though each call still logs
          // the error.
          parseFailed_ = true;
          parsed_ = Json();
        } else if (!parsed_.is_array()) {
          parsed_ = Json::array({parsed_});
        }
      }
    }
    if (parseFailed_) {
      log::error("UI action \"" + operation + "\": its arguments are not JSON: " + args);
      return;
    }
    a = &parsed_;
  }
  (*op)(*c, *a);
}

void UiEvent::invoke() {
  // By index: an action may add actions to this very list.
  for (size_t i = 0; i < actions.size(); ++i) actions[i].invoke();
  listeners_.raise();
}

void UiFloatEvent::addListener(const void* owner, std::function<void(float)> fn) {
  listeners_.push_back({owner, std::move(fn)});
}

void UiFloatEvent::removeAllListeners(const void* owner) {
  std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

void UiFloatEvent::invoke(float value) {
  for (size_t i = 0; i < actions.size(); ++i) {
    // Set before each action: one that changes the value again runs this event inside it.
    argument_[0] = value;
    actions[i].invoke(&argument_);
  }
  for (size_t i = 0; i < listeners_.size(); ++i) {
    auto fn = listeners_[i].fn;  // a listener may remove itself
    fn(value);
  }
}

}  // namespace engine
