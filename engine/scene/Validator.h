#pragma once
// Checks the game's data before anyone plays it: every scene of the build list and every
// prefab loads cleanly, references declared Required are set, and the objects that code looks
// up by name are there.
#include <string>
#include <vector>

#include "engine/scene/LoadReport.h"

namespace engine {

class World;

class Validator {
 public:
  // Game code registers the names it looks up: requireName("Game", "Scroll"), or "*" for a
  // name every scene must have.
  static void requireName(std::string scene, std::string objectName);
  static void clearRequiredNames();

  // Builds everything into the world's scenes without bringing any object to life (no game
  // code runs), then takes it down again. Prefabs are every prefabs/*.prefab.json plus any
  // other template the data refers to. Clears the scene caches first.
  static LoadReport run(World& world, const std::vector<std::string>& scenePaths);
};

}  // namespace engine
