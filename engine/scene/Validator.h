#pragma once
// Checks the game's data before anyone plays it: every scene of the build list and every
// prefab loads cleanly, references declared Required are set, and the objects that code looks
// up by name are there.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/LoadReport.h"

namespace engine {

class World;
class Component;
class GameObject;

class Validator {
 public:
  // Game code registers the names it looks up: requireName("Game", "Scroll"), or "*" for a
  // name every scene must have.
  static void requireName(std::string scene, std::string objectName);
  static void clearRequiredNames();

  // A rule of the data that no field declaration can state ("needs a line renderer on its own
  // object"). The check sees each component of its type as loaded, never brought to life,
  // with the file it sits in, and returns what is wrong, or nothing.
  struct Surroundings {
    // The scene's root objects, or the template's root when a template is checked alone.
    std::span<GameObject* const> roots;
    bool inScene = false;
  };
  using Check = std::function<std::optional<std::string>(Component&, const Surroundings&)>;
  static void addCheck(std::string componentType, Check check);
  static void removeChecks(const std::string& componentType);

  // Builds everything into the world's scenes without bringing any object to life (no game
  // code runs), then takes it down again. Prefabs are every prefabs/*.prefab.json plus any
  // other template the data refers to. Clears the scene caches first.
  static LoadReport run(World& world, const std::vector<std::string>& scenePaths);
};

}  // namespace engine
