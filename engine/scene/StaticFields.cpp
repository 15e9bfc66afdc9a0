/*
 * Keeps three process-wide registries: describe functions for classes' statics, getter and setter
 * pairs by full address, and one optional locator for UI elements. Other code fills them through
 * add, addValue and setUiLocator, and lookups give nullptr or nullopt when nothing was registered.
 * clear empties all three, so pointers obtained earlier must not be used after it.
 */
#include "engine/scene/StaticFields.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {
struct State {
  std::map<std::string, std::function<void(Fields&)>, std::less<>> classes;
  std::map<std::string, StaticFields::Value, std::less<>> values;
  StaticFields::UiLocator locator;
};
// Built on the first call, so registering from another file's static initialiser works whatever
// the initialisation order.
State& state() {
  static State s;
  return s;
}
}  // namespace

void StaticFields::add(std::string className, std::function<void(Fields&)> describe) {
  // A second declaration would hide the first one's fields.
  if (state().classes.count(className))
    throw std::logic_error("the statics of \"" + className + "\" are registered twice");
  state().classes[std::move(className)] = std::move(describe);
}

// The pointer goes straight into the map and survives later additions, since map nodes do not
// move.
const std::function<void(Fields&)>* StaticFields::find(std::string_view className) {
  auto& c = state().classes;
  auto it = c.find(className);
  return it == c.end() ? nullptr : &it->second;
}

void StaticFields::addValue(std::string address, Getter get, Setter set) {
  state().values[std::move(address)] = Value{std::move(get), std::move(set)};
}

const StaticFields::Value* StaticFields::findValue(std::string_view address) {
  auto& v = state().values;
  auto it = v.find(address);
  return it == v.end() ? nullptr : &it->second;
}

void StaticFields::setUiLocator(UiLocator locator) { state().locator = std::move(locator); }

std::optional<vec2> StaticFields::uiCentre(GameObject& obj) {
  if (!state().locator) return std::nullopt;
  return state().locator(obj);
}

std::vector<std::string> StaticFields::classNames() {
  std::vector<std::string> out;
  for (auto& [name, d] : state().classes) out.push_back(name);
  return out;
}

void StaticFields::clear() {
  state().classes.clear();
  state().values.clear();
  state().locator = nullptr;
}

}  // namespace engine
