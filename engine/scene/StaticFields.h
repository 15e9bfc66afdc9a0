#pragma once
// What scripted play and inspection can address besides scene objects: the statics of game
// classes ("GameManager.score") and engine values owned by other modules
// ("AudioListener.volume", "Screen.width").
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;

class StaticFields {
 public:
  // A class's statics, declared like a component's fields:
  //   StaticFields::add("GameManager", [](Fields& f) { f("score", GameManager::score); });
  // A class is declared once; a second declaration throws std::logic_error.
  static void add(std::string className, std::function<void(Fields&)> describe);
  static const std::function<void(Fields&)>* find(std::string_view className);

  // One engine value by its full address; set may be empty for read-only values. A value
  // added again replaces the earlier one.
  using Getter = std::function<Json()>;
  using Setter = std::function<bool(const Json&)>;
  static void addValue(std::string address, Getter get, Setter set = {});
  struct Value {
    Getter get;
    Setter set;
  };
  static const Value* findValue(std::string_view address);

  // The screen centre of a UI element in pixels (origin bottom-left); the UI module installs
  // it so scripted taps can aim at objects. Nullopt for objects that are not on screen.
  using UiLocator = std::function<std::optional<vec2>(GameObject&)>;
  static void setUiLocator(UiLocator locator);
  static std::optional<vec2> uiCentre(GameObject& obj);

  static std::vector<std::string> classNames();
  static void clear();
};

}  // namespace engine
