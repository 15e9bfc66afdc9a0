/*
 * Loads assets through type-erased loaders and remembers the results by type and path. load()
 * looks in the cache, then checks the path, then runs the loader registered for the type. Data
 * assets use a loader built by addDataAssetFor(), which ends in loadData(): it creates the object,
 * caches it early and fills it in two passes, values before references. All of this shares the
 * maps in state(), which have no locking, and a loader may re-enter load() while it runs.
 */
#include "engine/scene/AssetRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {
struct Cached {
  std::shared_ptr<void> asset;
  std::string error;  // why it failed; assets that loaded keep it empty
};

// name is what the file's "type" must say. make returns the new object and also hands out its
// DataAsset pointer, because a shared_ptr<void> cannot be converted back to the base without
// knowing T.
struct DataType {
  std::string name;
  std::function<std::shared_ptr<void>(DataAsset*&)> make;
};

struct State {
  std::unordered_map<std::type_index,
                     std::function<std::shared_ptr<void>(const std::string&, std::string&)>>
      loaders;
  // The type is part of the key, so one file asked for as two types has two entries, each with its
  // own asset or error.
  std::map<std::pair<std::type_index, std::string>, Cached> cache;
  // Keyed by the address of the object as its registered type; a pointer to a base at another
  // offset would not be found.
  std::unordered_map<const void*, std::string> paths;
};

std::string demangled(std::type_index type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The text is copied before the buffer is freed. If demangling fails, d is null, the raw name is
  // used and free() does nothing.
  std::string s = status == 0 && d ? d : type.name();
  std::free(d);
  // Matches at the start only: "engine::Sprite" becomes "Sprite".
  if (s.rfind("engine::", 0) == 0) s = s.substr(8);
  return s;
}

State& state() {
  static State s;
  return s;
}

// Data files may list templates ({"prefab": FILE}); scene objects are out of their reach.
class TemplateResolver final : public RefResolver {
 public:
  explicit TemplateResolver(LoadReport& report) : report_(report) {}
  std::string resolve(const Json& spec, RefField& field) override {
    if (!spec.contains("prefab"))
      return "a data file can only refer to templates ({\"prefab\": FILE})";
    std::string path = spec["prefab"].get<std::string>();
    GameObject* root = PrefabCache::get(path, &report_);
    if (!root) return "the template \"" + path + "\" could not be loaded";
    Object* target = root;
    if (spec.contains("component")) {
      target = root->getComponent(spec["component"].get<std::string>());
      if (!target) return path + " has no " + spec["component"].get<std::string>();
    } else {
      // With no component named, the field itself picks what it wants from the template's root
      // object.
      target = field.adapt(*root);
      if (!target) return path + " has no " + std::string(field.typeName());
    }
    // Reached when the named component exists but is of a type the field does not accept.
    if (!field.set(target)) return "the field wants a " + std::string(field.typeName());
    return {};
  }

 private:
  LoadReport& report_;
};

std::shared_ptr<void> loadData(std::type_index type, const DataType& dt, const std::string& path,
                               std::string& error) {
  std::shared_ptr<const Json> doc = SceneLoader::document(path, error, false);
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    error = path + ": a data file is a JSON object";
    return nullptr;
  }
  auto typeIt = doc->find("type");
  if (typeIt == doc->end() || !typeIt->is_string()) {
    error = path + ": the file has no \"type\"";
    return nullptr;
  }
  // Checked before the object is made, so a file of the wrong type never gets into the cache as an
  // asset.
  if (typeIt->get<std::string>() != dt.name) {
    error = path + " holds a " + typeIt->get<std::string>() + ", the field wants a " + dt.name;
    return nullptr;
  }
  DataAsset* fields = nullptr;
  std::shared_ptr<void> asset = dt.make(fields);
  // Cached before its fields are read: templates listed here may refer back to this file.
  AssetRegistry::remember(type, path, asset);
  LoadReport report;
  // Gathers problems instead of stopping, so one load reports them all, each under the type and
  // field name.
  auto problem = [&](const std::string& field, const std::string& message) {
    report.add(path, "", dt.name + "." + field, message);
  };
  JsonFieldReader values(*doc, JsonFieldReader::Pass::Values, problem);
  // "type" was checked above and is not one of the fields that describe() has to declare, so it is
  // allowed by name.
  values.allow("type");
  fields->describe(values);
  values.finish();
  TemplateResolver resolver(report);
  // The same describe() runs again, now for references. By then the plain values are in place,
  // which matters if a template loaded here leads back to this asset.
  JsonFieldReader refs(*doc, JsonFieldReader::Pass::References, problem, {}, &resolver);
  fields->describe(refs);
  for (auto& issue : report.issues()) {
    if (!error.empty()) error += '\n';
    error += issue.text();
  }
  // The asset is returned even when error lists problems; the caller tells failure by a null
  // pointer, not by the text.
  return asset;
}
}  // namespace

void AssetRegistry::addLoaderFor(std::type_index type, ErasedLoader loader) {
  state().loaders[type] = std::move(loader);
}

void AssetRegistry::addDataAssetFor(std::type_index type, std::string typeName,
                                    std::function<std::shared_ptr<void>(DataAsset*&)> make) {
  DataType dt{std::move(typeName), std::move(make)};
  // type and dt are captured by value because the loader outlives this call.
  state().loaders[type] = [type, dt](const std::string& path, std::string& error) {
    return loadData(type, dt, path, error);
  };
}

bool AssetRegistry::hasLoader(std::type_index type) { return state().loaders.count(type) > 0; }

std::shared_ptr<void> AssetRegistry::load(std::type_index type, const std::string& path,
                                          std::string& error) {
  State& s = state();
  auto key = std::make_pair(type, path);
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    // Overwrites the caller's error on a hit too: with the old reason for a failure, with an empty
    // text for an asset that loaded.
    error = it->second.error;
    return it->second.asset;
  }
  if (auto problem = assetPathProblem(path)) {
    error = "\"" + path + "\": refused: " + *problem;
    s.cache[key] = Cached{nullptr, error};
    return nullptr;
  }
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    // Not cached, unlike the other failures, so the same request can succeed once a loader is
    // registered.
    error = "\"" + path + "\": nothing loads assets of type " + demangled(type);
    return nullptr;
  }
  std::string why;
  std::shared_ptr<void> asset = loader->second(path, why);
  // Guarantees that a null result comes with a reason, even if the loader gave none.
  if (!asset && why.empty()) why = "could not be loaded";
  if (!asset) why = "\"" + path + "\": " + why;
  Cached& c = s.cache[key];
  // A data file remembered itself already; keep that object and report its problems once.
  if (asset) c.asset = asset;
  c.error = asset ? std::string() : why;
  if (asset) s.paths[asset.get()] = path;
  // Problems of an asset that did load reach the caller here but are not stored, so the next
  // load() of it returns an empty error.
  error = why;
  return asset;
}

void AssetRegistry::remember(std::type_index type, const std::string& path,
                             std::shared_ptr<void> asset) {
  State& s = state();
  s.paths[asset.get()] = path;
  s.cache[std::make_pair(type, path)] = Cached{std::move(asset), {}};
}

void AssetRegistry::forget(std::type_index type, const std::string& path) {
  State& s = state();
  auto it = s.cache.find(std::make_pair(type, path));
  if (it == s.cache.end()) return;
  // A live shared_ptr elsewhere keeps the object, but pathOf() no longer knows it. Dropping the
  // address also keeps a later object at the same place from inheriting this path.
  s.paths.erase(it->second.asset.get());
  s.cache.erase(it);
}

std::string AssetRegistry::pathOf(const void* asset) {
  auto& p = state().paths;
  auto it = p.find(asset);
  return it == p.end() ? std::string() : it->second;
}

void AssetRegistry::clearCache() {
  state().cache.clear();
  state().paths.clear();
}

void AssetRegistry::reset() {
  clearCache();
  state().loaders.clear();
}

}  // namespace engine
