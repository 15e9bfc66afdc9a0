#pragma once
// Builds objects from scene and prefab files (docs/scene-format.md). Loading never crashes
// on bad data: every problem goes into a LoadReport naming file, object path and field, and
// whatever can be built is built.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/LoadReport.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Transform;
class World;

// The UI module makes the transform of objects that carry a "rect"; the rect's keys are then
// read as fields of that transform's describe().
using RectTransformFactory = std::function<std::unique_ptr<Transform>()>;
void setRectTransformFactory(RectTransformFactory factory);

// Layer names; the physics module installs its table. Without one: "Default" 0,
// "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
using LayerLookup = std::function<std::optional<int>(std::string_view name)>;
void setLayerLookup(LayerLookup lookup);
std::optional<int> layerFromName(std::string_view name);

// Object templates built from prefab files, kept for the whole run. A template lives outside
// every scene; instantiate() copies it.
class PrefabCache {
 public:
  // The template's root, built on first use; null when the file cannot be used. The problems
  // of the first build go into report.
  static GameObject* get(const std::string& path, LoadReport* report = nullptr);
  // The file a template root came from; empty for anything else.
  static std::string pathOf(const GameObject* root);
  // Every prefab file built so far.
  static std::vector<std::string> loadedPaths();
  static void clear();
};

class SceneLoader {
 public:
  // Builds a scene file's objects into the world's active scene, unborn (no awake yet), and
  // returns its roots in file order. Nullopt when the file cannot be read or is not a scene.
  static std::optional<std::vector<GameObject*>> build(World& world, const std::string& path,
                                                       LoadReport& report);
  // The same from a parsed document; file names it in messages.
  static std::vector<GameObject*> buildDocument(World& world, const Json& doc,
                                                const std::string& file, LoadReport& report);
  // Reads a scene file (parsed afresh each time); null, with the reason in report, when it
  // cannot be read or is not a scene.
  static std::shared_ptr<const Json> readScene(const std::string& path, LoadReport& report);
  // Reads a file under assets/ as JSON. Prefab and data files are parsed once and shared
  // (keep); null with a reason on failure.
  static std::shared_ptr<const Json> document(const std::string& path, std::string& error,
                                              bool keep = true);
};

// Prefab templates, parsed files and cached assets all go (tests, tools that reload data).
void clearSceneCaches();

}  // namespace engine
