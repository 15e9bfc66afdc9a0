/*
 * Loads prefabs and scenes and gathers the errors in their data in one LoadReport. run first loads
 * the prefab files, then builds each scene, checks its object trees and the names registered for
 * it, and unloads it; loaded templates are checked on their own at the end. The registered names
 * and component checks live in function-local statics and outlast a run, so they must be
 * registered beforehand and stay until removed.
 */
#include "engine/scene/Validator.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
std::vector<std::pair<std::string, std::string>>& requiredNames() {
  static std::vector<std::pair<std::string, std::string>> names;
  return names;
}

std::vector<std::pair<std::string, Validator::Check>>& componentChecks() {
  static std::vector<std::pair<std::string, Validator::Check>> checks;
  return checks;
}

// Reports Required references that are not set.
class RequiredCheck final : public ReferenceFields {
 public:
  using Report = std::function<void(const std::string& field)>;
  // prefix is the path down to here: the component's type name at the top, longer in the inner
  // checks made for lists and nested objects.
  RequiredCheck(std::string prefix, bool inList, Report report)
      : prefix_(std::move(prefix)), inList_(inList), report_(std::move(report)) {}
  void reference(std::string_view name, RefField& r, bool required) override {
    if (required && !r.alive()) report_(display(name));
  }
  void list(std::string_view name, ListField& l) override {
    RequiredCheck inner(display(name), true, report_);
    for (size_t i = 0; i < l.size(); ++i) l.element(i, inner);
  }
  void nested(std::string_view name, void* obj, void (*describe)(void*, Fields&)) override {
    RequiredCheck inner(display(name), false, report_);
    describe(obj, inner);
  }

 private:
  // Inside a list the name is an element's label: prefix "Spawner.waves" with name "2" gives
  // "Spawner.waves[2]", and a field "target" nested in that element becomes
  // "Spawner.waves[2].target".
  std::string display(std::string_view name) const {
    if (inList_) return prefix_ + "[" + std::string(name) + "]";
    return prefix_ + "." + std::string(name);
  }
  std::string prefix_;
  bool inList_;
  Report report_;
};

// Visits root and its descendants, parents before children. For each component the describe pass
// finds unset required references, then the rules registered for its type run.
void checkTree(GameObject& root, const std::string& file, const Validator::Surroundings& around,
               LoadReport& report) {
  std::function<void(GameObject&)> visit = [&](GameObject& obj) {
    for (auto& c : obj.components()) {
      RequiredCheck check(std::string(c->typeName()), false, [&](const std::string& field) {
        report.add(file, objectPath(obj), field, "a required reference is not set");
      });
      c->describe(check);
      for (auto& [type, rule] : componentChecks())
        if (type == c->typeName())
          if (auto problem = rule(*c, around))
            report.add(file, objectPath(obj), type, std::move(*problem));
    }
    for (auto* child : obj.transform().children()) visit(child->gameObject());
  };
  visit(root);
}

// The root itself counts; the comparison is exact, and the search stops at the first match.
bool hasName(GameObject& root, const std::string& name) {
  if (root.name == name) return true;
  for (auto* child : root.transform().children())
    if (hasName(child->gameObject(), name)) return true;
  return false;
}

// A missing or unreadable folder sets ec and yields an empty list rather than an exception.
// Sorting makes the load order independent of the file system's listing order.
std::vector<std::string> prefabFiles() {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path dir = assetPath("prefabs");
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string file = it->path().filename().string();
    // 12 is the length of ".prefab.json", so a file named just that, with nothing before it, is
    // skipped.
    if (file.size() > 12 && file.ends_with(".prefab.json")) out.push_back("prefabs/" + file);
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

void Validator::requireName(std::string scene, std::string objectName) {
  auto& names = requiredNames();
  std::pair<std::string, std::string> entry{std::move(scene), std::move(objectName)};
  if (std::find(names.begin(), names.end(), entry) == names.end())
    names.push_back(std::move(entry));
}

void Validator::clearRequiredNames() { requiredNames().clear(); }

// Checks for one type add up: nothing is replaced, and the same check added twice reports its
// problem twice.
void Validator::addCheck(std::string componentType, Check check) {
  componentChecks().emplace_back(std::move(componentType), std::move(check));
}

void Validator::removeChecks(const std::string& componentType) {
  std::erase_if(componentChecks(), [&](const auto& entry) { return entry.first == componentType; });
}

LoadReport Validator::run(World& world, const std::vector<std::string>& scenePaths) {
  LoadReport report;
  clearSceneCaches();
  for (auto& file : prefabFiles()) PrefabCache::get(file, &report);
  for (size_t i = 0; i < scenePaths.size(); ++i) {
    const std::string& path = scenePaths[i];
    std::string name = SceneManager::nameOfPath(path);
    world.beginScene(name, static_cast<int>(i), path);
    auto roots = SceneLoader::build(world, path, report);
    // A failed build has no roots to check, but the scene begun above is still unloaded below.
    if (roots) {
      const Surroundings scene{*roots, true};
      for (auto* root : *roots) checkTree(*root, path, scene, report);
      // The object may sit under any of the roots and at any depth.
      for (auto& [scene, object] : requiredNames()) {
        if (scene != "*" && scene != name) continue;
        bool found = std::any_of(roots->begin(), roots->end(),
                                 [&](GameObject* r) { return hasName(*r, object); });
        if (!found)
          report.add(path, "", "", "no object named \"" + object + "\", which the game looks up");
      }
    }
    world.unloadActiveScene();
  }
  // Templates last: scenes may have pulled in some that live outside prefabs/.
  for (auto& file : PrefabCache::loadedPaths())
    if (GameObject* root = PrefabCache::get(file)) {
      // A template is its own only root, and inScene is false so that a rule can tell it from an
      // object in a scene.
      GameObject* const alone[] = {root};
      checkTree(*root, file, Surroundings{alone, false}, report);
    }
  return report;
}

}  // namespace engine
