/*
 * Turns scene and prefab JSON into GameObjects. Builder works in two steps: build() creates
 * objects, attaches components and reads their plain values while queuing a job for each component
 * entry, then resolve() runs the queue and fills in references, once the whole document is built.
 * Scenes build into a World; PrefabCache builds a prefab once as a template that it owns and that
 * references can point to. A prefab instance is not copied from that template but built afresh
 * from the cached document, then changed by the instance's own keys. Data problems go to the
 * LoadReport, and building carries on with what remains.
 */
#include "engine/scene/SceneLoader.h"

#include <deque>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/JsonFields.h"

namespace engine {

// ---------------------------------------------------------------- hooks

namespace {
// A function static exists from the first call on, so a hook can be installed before this file's
// own globals would be ready. It starts empty, which means that no rect transforms are available.
RectTransformFactory& rectFactory() {
  static RectTransformFactory f;
  return f;
}
LayerLookup& layerLookup() {
  static LayerLookup f;
  return f;
}
}  // namespace

void setRectTransformFactory(RectTransformFactory factory) { rectFactory() = std::move(factory); }
void setLayerLookup(LayerLookup lookup) { layerLookup() = std::move(lookup); }

std::optional<int> layerFromName(std::string_view name) {
  // An installed lookup decides alone; the built-in names below are not tried when it finds
  // nothing.
  if (layerLookup()) return layerLookup()(name);
  static const std::pair<const char*, int> builtIn[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  for (auto& [n, v] : builtIn)
    if (name == n) return v;
  return std::nullopt;
}

// ---------------------------------------------------------------- documents

namespace {
std::map<std::string, std::shared_ptr<const Json>>& documents() {
  static std::map<std::string, std::shared_ptr<const Json>> docs;
  return docs;
}
}  // namespace

// Returns a parsed file, or null with the reason in error. With keep set, the result is cached
// under its path and shared by later calls; without it the cache is neither read nor filled, so
// the file is read anew. Failures are not cached, so a later call tries again.
std::shared_ptr<const Json> SceneLoader::document(const std::string& path, std::string& error,
                                                  bool keep) {
  auto& docs = documents();
  if (auto it = docs.find(path); keep && it != docs.end()) return it->second;
  if (auto problem = assetPathProblem(path)) {
    error = "refused: " + *problem;
    return nullptr;
  }
  std::string text, why;
  if (!readTextFile(assetPath(path), text, why)) {
    error = why;
    return nullptr;
  }
  // Checked on the raw text, before the parser goes through it.
  if (auto problem = jsonNestingProblem(text)) {
    error = "refused: " + *problem;
    return nullptr;
  }
  try {
    auto doc = std::make_shared<const Json>(Json::parse(text));
    if (keep) docs[path] = doc;
    return doc;
  } catch (const Json::exception& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, ..."
    std::string what = e.what();
    if (auto close = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    error = "malformed JSON: " + what;
    return nullptr;
  }
}

// ---------------------------------------------------------------- building

namespace {

// One file being built, or one use of it: two instances of a prefab get two contexts with the same
// file but different roots. It decides which file an error names and where paths in references
// start. The parent chain leads outwards through the enclosing documents, for finding cycles and
// for references from a prefab to itself.
struct DocContext {
  std::string file;
  bool isPrefab = false;
  std::string prefabPath;
  std::string rootName;                // the prefab root's name as its file builds it
  GameObject* root = nullptr;          // the object built from the prefab's root
  const DocContext* parent = nullptr;  // the document a prefab instance sits in
  std::vector<GameObject*> sceneRoots;
  std::shared_ptr<const Json> keep;  // the parsed file, alive for the references pass
};

// One component entry whose references are still to be read. The pointers are borrowed: the entry
// lies inside a parsed document, which must stay alive until resolve() has run.
struct RefJob {
  Component* component;
  const Json* entry;
  const DocContext* ctx;
  std::string objectPath;
};

const char* const kObjectKeys[] = {"name",      "tag",  "layer",      "active",
                                   "transform", "rect", "components", "children"};
const char* const kInstanceKeys[] = {"prefab", "patch"};

bool isObjectKey(std::string_view k, bool instance) {
  for (auto* n : kObjectKeys)
    if (k == n) return true;
  if (instance)
    for (auto* n : kInstanceKeys)
      if (k == n) return true;
  return false;
}

// Empty parts are dropped, so "/A//B/" gives "A" and "B", and "/" gives nothing. The views point
// into p, which must outlive them.
std::vector<std::string_view> splitPath(std::string_view p) {
  std::vector<std::string_view> out;
  while (!p.empty()) {
    size_t slash = p.find('/');
    std::string_view part = p.substr(0, slash);
    if (!part.empty()) out.push_back(part);
    if (slash == std::string_view::npos) break;
    p.remove_prefix(slash + 1);
  }
  return out;
}

GameObject* childNamed(GameObject& parent, std::string_view name) {
  Transform* t = parent.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

// Picks what a field wants on the object found: the named component, or the one of the
// field's type.
std::string pointField(RefField& field, GameObject& target, const Json& spec,
                       const std::string& where) {
  Object* obj = nullptr;
  if (auto it = spec.find("component"); it != spec.end()) {
    // The string type is certain here, because the reader calls the resolver only for specs that
    // passed the shape check.
    std::string type = it->get<std::string>();
    obj = target.getComponent(type);
    if (!obj) return where + " has no " + type;
    // An object can have the named component and still fail here, when the field is of another
    // type; the message then gives both types.
    if (!field.set(obj))
      return where + ": its " + type + " is not the " + std::string(field.typeName()) +
             " the field wants";
    return {};
  }
  // With no component named, the field picks what suits its own type from the object.
  obj = field.adapt(target);
  if (!obj) return where + " has no " + std::string(field.typeName());
  if (!field.set(obj)) return where + " is not a " + std::string(field.typeName());
  return {};
}

// Walking the objects (world matrices, copies, dumps) goes one call deeper per level.
constexpr int kMaxObjectDepth = 64;

// Builds either into a world or into a list of templates, depending on which of the two pointers
// is given; makeObject() is the one place that tells them apart. Order of use: newContext(),
// build() for each root, fill in the context's roots, then resolve().
class Builder {
 public:
  Builder(World* world, std::vector<std::unique_ptr<GameObject>>* templates, LoadReport& report)
      : world_(world), templates_(templates), report_(report) {}

  DocContext& newContext() {
    // Held through pointers so that a context keeps its address while more are added; jobs and
    // inner contexts point to it.
    contexts_.push_back(std::make_unique<DocContext>());
    return *contexts_.back();
  }
  // Called with the first object made (a template's root), before anything inside it loads.
  void onFirstObject(std::function<void(GameObject&)> fn) { onFirst_ = std::move(fn); }

  GameObject* build(const Json& obj, Transform* parent, DocContext& ctx,
                    const std::string& parentPath);
  void resolve();

 private:
  class Resolver;
  GameObject* makeObject(std::string name, Transform* parent, std::unique_ptr<Transform> t);
  GameObject* buildInstance(const Json& obj, Transform* parent, DocContext& ctx,
                            const std::string& parentPath);
  void checkKeys(const Json& obj, bool instance, const DocContext& ctx, const std::string& path);
  void applyObjectKeys(GameObject& go, const Json& obj, DocContext& ctx, const std::string& path);
  void applyTransform(GameObject& go, const Json& t, DocContext& ctx, const std::string& path);
  void addComponents(GameObject& go, const Json& list, DocContext& ctx, const std::string& path,
                     bool overrideExisting);
  void readComponent(Component& c, const Json& entry, DocContext& ctx, const std::string& path);
  void buildChildren(GameObject& go, const Json& obj, DocContext& ctx, const std::string& path);
  void applyPatch(GameObject& root, const Json& patch, DocContext& ctx, const std::string& path);
  void error(const DocContext& ctx, const std::string& path, std::string field, std::string msg) {
    report_.add(ctx.file, path, std::move(field), std::move(msg));
  }

  World* world_;
  std::vector<std::unique_ptr<GameObject>>* templates_;
  LoadReport& report_;
  std::deque<std::unique_ptr<DocContext>> contexts_;
  std::vector<RefJob> jobs_;
  std::function<void(GameObject&)> onFirst_;
};

GameObject* Builder::makeObject(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  GameObject* go;
  if (world_) {
    go = &world_->createUnborn(std::move(name), parent, std::move(t));
  } else {
    // Templates belong to no world. Each is appended as it is made, and a parent is always made
    // before its children, an order on which PrefabEntry's cleanup depends.
    auto obj = World::createTemplate(std::move(name), std::move(t));
    if (parent) obj->transform().setParent(parent, false);
    go = obj.get();
    templates_->push_back(std::move(obj));
  }
  if (onFirst_) {
    // Taken out and cleared before the call, so it runs for one object only. The explicit nullptr
    // matters because a moved-from std::function is not guaranteed to be empty.
    auto fn = std::move(onFirst_);
    onFirst_ = nullptr;
    fn(*go);
  }
  return go;
}

void Builder::checkKeys(const Json& obj, bool instance, const DocContext& ctx,
                        const std::string& path) {
  for (auto& [key, v] : obj.items()) {
    if (isObjectKey(key, instance)) continue;
    // "patch" is a valid key in the wrong place, so it gets its own message instead of "unknown
    // key".
    if (key == "patch")
      error(ctx, path, key, "\"patch\" belongs to prefab instances only");
    else
      error(ctx, path, key, "unknown key");
  }
}

// Creates one object with everything below it and returns null when nothing was made; the reason
// is then already in the report. The order is fixed: object, then its own keys, then components,
// then children.
GameObject* Builder::build(const Json& obj, Transform* parent, DocContext& ctx,
                           const std::string& parentPath) {
  // Prefab instances nest files in files, so the depth is counted on the objects themselves.
  int depth = 0;
  // Counts the ancestors: a root has 0, and an object that would have 64 above it is refused. The
  // check comes before the prefab branch, so instances count like ordinary objects.
  for (const Transform* t = parent; t; t = t->parent()) ++depth;
  if (depth >= kMaxObjectDepth) {
    error(ctx, parentPath, "children",
          "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
              " levels; the objects below are not built");
    return nullptr;
  }
  if (!obj.is_object()) {
    error(ctx, parentPath.empty() ? "/" : parentPath, "", "an object must be a JSON object");
    return nullptr;
  }
  if (obj.contains("prefab")) return buildInstance(obj, parent, ctx, parentPath);
  std::string name = "GameObject";
  if (auto it = obj.find("name"); it != obj.end()) {
    if (it->is_string())
      name = it->get<std::string>();
    else
      error(ctx, parentPath + "/?", "name", "expected a string");
  }
  std::string path = parentPath + "/" + name;
  checkKeys(obj, false, ctx, path);
  std::unique_ptr<Transform> transform;
  if (obj.contains("rect")) {
    // With no factory the pointer stays null and the object is still made, with a plain transform,
    // so its components and children are not lost.
    if (rectFactory())
      transform = rectFactory()();
    else
      error(ctx, path, "rect", "rect transforms are not available (no UI module)");
  }
  GameObject* go = makeObject(name, parent, std::move(transform));
  applyObjectKeys(*go, obj, ctx, path);
  if (auto it = obj.find("components"); it != obj.end()) addComponents(*go, *it, ctx, path, false);
  buildChildren(*go, obj, ctx, path);
  return go;
}

// Builds the prefab's file under parent, then applies the instance's keys, components, patch and
// children on top. The prefab's jobs are queued during the inner build, before those of the
// overrides; resolve() keeps that order, so a reference set by the instance is written last and
// wins.
GameObject* Builder::buildInstance(const Json& obj, Transform* parent, DocContext& ctx,
                                   const std::string& parentPath) {
  // Used in errors raised before the root exists. Without a name in the instance, "?" stands in,
  // as the prefab's own name is not known yet.
  std::string guessPath =
      parentPath + "/" +
      (obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "?");
  const Json& p = obj["prefab"];
  if (!p.is_string()) {
    error(ctx, guessPath, "prefab", "expected a prefab file");
    return nullptr;
  }
  std::string prefabPath = p.get<std::string>();
  std::string chain;
  // Walks from the innermost document outwards and puts each prefab in front. If A holds B and B
  // holds A again, the walk starts in B and gives "A -> B", and the message ends up as "A -> B ->
  // A".
  for (const DocContext* c = &ctx; c; c = c->parent)
    if (c->isPrefab) chain = c->prefabPath + (chain.empty() ? "" : " -> " + chain);
  for (const DocContext* c = &ctx; c; c = c->parent)
    if (c->isPrefab && c->prefabPath == prefabPath) {
      error(ctx, guessPath, "prefab",
            "prefab instances form a cycle: " + chain + " -> " + prefabPath);
      return nullptr;
    }
  std::string why;
  auto doc = SceneLoader::document(prefabPath, why);
  if (!doc) {
    error(ctx, guessPath, "prefab", "\"" + prefabPath + "\": " + why);
    return nullptr;
  }
  DocContext& inner = newContext();
  inner.file = prefabPath;
  inner.isPrefab = true;
  inner.prefabPath = prefabPath;
  inner.parent = &ctx;
  // Keeps the parsed file alive for the jobs that point into it, even if the document cache is
  // cleared meanwhile.
  inner.keep = doc;
  // Paths start afresh at the prefab's root, and errors name the prefab's file. A problem in that
  // file therefore looks the same from every instance, and the report keeps it once.
  GameObject* root = build(*doc, parent, inner, "");
  if (!root) {
    error(ctx, guessPath, "prefab", "\"" + prefabPath + "\" could not be built");
    return nullptr;
  }
  inner.root = root;
  // Saved before the instance's keys are applied, since those may rename the root. References
  // written inside the prefab, such as "/Tower/Gun", still use the name from its own file.
  inner.rootName = root->name;
  std::string path =
      parentPath + "/" +
      (obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>()
                                                       : root->name);
  checkKeys(obj, true, ctx, path);
  // From here on the outer context is passed, because the instance's keys are written in the outer
  // file: their errors name that file and their references start from its roots.
  applyObjectKeys(*root, obj, ctx, path);
  if (auto it = obj.find("components"); it != obj.end()) addComponents(*root, *it, ctx, path, true);
  if (auto it = obj.find("patch"); it != obj.end()) applyPatch(*root, *it, ctx, path);
  buildChildren(*root, obj, ctx, path);
  return root;
}

void Builder::applyPatch(GameObject& root, const Json& patch, DocContext& ctx,
                         const std::string& path) {
  if (!patch.is_object()) {
    error(ctx, path, "patch", "expected an object of paths inside the prefab");
    return;
  }
  // Each patch entry is handled alone, so one bad path does not stop the rest. Components found on
  // the target are changed, missing ones are added, and "children" adds new objects below it.
  for (auto& [sub, change] : patch.items()) {
    std::string subPath = path + "/" + sub;
    GameObject* target = childNamed(root, sub);
    if (!target) {
      error(ctx, path, "patch", "\"" + sub + "\" is not an object of the prefab");
      continue;
    }
    if (!change.is_object()) {
      error(ctx, subPath, "patch", "expected an object");
      continue;
    }
    checkKeys(change, false, ctx, subPath);
    applyObjectKeys(*target, change, ctx, subPath);
    if (auto it = change.find("components"); it != change.end())
      addComponents(*target, *it, ctx, subPath, true);
    buildChildren(*target, change, ctx, subPath);
  }
}

void Builder::buildChildren(GameObject& go, const Json& obj, DocContext& ctx,
                            const std::string& path) {
  auto it = obj.find("children");
  if (it == obj.end()) return;
  if (!it->is_array()) {
    error(ctx, path, "children", "expected a list of objects");
    return;
  }
  // Results are ignored on purpose: a child that could not be built has been reported, and its
  // siblings are still built.
  for (auto& child : *it) build(child, &go.transform(), ctx, path);
}

// Applies only the keys that are present. Instances and patches depend on this: whatever they do
// not mention stays as the prefab made it.
void Builder::applyObjectKeys(GameObject& go, const Json& obj, DocContext& ctx,
                              const std::string& path) {
  if (auto it = obj.find("name"); it != obj.end() && it->is_string())
    go.name = it->get<std::string>();
  if (auto it = obj.find("tag"); it != obj.end()) {
    if (it->is_string())
      go.tag = it->get<std::string>();
    else
      error(ctx, path, "tag", "expected a string");
  }
  if (auto it = obj.find("layer"); it != obj.end()) {
    if (it->is_string()) {
      if (auto layer = layerFromName(it->get<std::string>()))
        go.layer = *layer;
      else
        error(ctx, path, "layer", "unknown layer \"" + it->get<std::string>() + "\"");
    } else if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) {
      go.layer = it->get<int>();
    } else {
      error(ctx, path, "layer", "expected a layer name or a number from 0 to 31");
    }
  }
  if (auto it = obj.find("active"); it != obj.end()) {
    if (it->is_boolean())
      go.setActive(it->get<bool>());
    else
      error(ctx, path, "active", "expected true or false");
  }
  if (auto it = obj.find("transform"); it != obj.end()) applyTransform(go, *it, ctx, path);
  if (auto it = obj.find("rect"); it != obj.end()) {
    if (!it->is_object()) {
      error(ctx, path, "rect", "expected an object");
    } else if (typeid(go.transform()) == typeid(Transform)) {
      // Silent without a factory, since build() has already reported that for an object it made
      // with a "rect" key.
      if (rectFactory()) error(ctx, path, "rect", "the object has a plain transform, not a rect");
    } else {
      JsonFieldReader reader(
          *it, JsonFieldReader::Pass::Values,
          [&](const std::string& f, const std::string& m) { error(ctx, path, f, m); }, "rect");
      go.transform().describe(reader);
      reader.finish();
    }
  }
}

void Builder::applyTransform(GameObject& go, const Json& t, DocContext& ctx,
                             const std::string& path) {
  if (!t.is_object()) {
    error(ctx, path, "transform", "expected an object");
    return;
  }
  Transform& tr = go.transform();
  // Starts from the current values, so parts that are missing or refused are written back
  // unchanged. An instance that gives only "position" keeps the prefab's rotation and scale.
  vec3 position = tr.localPosition(), scale = tr.localScale();
  quat rotation = tr.localRotation();
  // The transform's three parts read like fields, with the same checks and messages.
  struct Parts {
    vec3* position;
    quat* rotation;
    vec3* scale;
    void describe(Fields& f) {
      f("position", *position);
      f("rotation", *rotation);
      f("scale", *scale);
    }
  } parts{&position, &rotation, &scale};
  JsonFieldReader reader(
      t, JsonFieldReader::Pass::Values,
      [&](const std::string& f, const std::string& m) { error(ctx, path, f, m); }, "transform");
  parts.describe(reader);
  reader.finish();
  tr.setLocalPosition(position);
  tr.setLocalRotation(rotation);
  tr.setLocalScale(scale);
}

// Attaches or finds the components first and reads them afterwards. With overrideExisting an entry
// changes the component that getComponent() finds for its type, and a new one is attached only
// when there is none. Without it, each valid entry attaches its own component, so a type may
// appear twice.
void Builder::addComponents(GameObject& go, const Json& list, DocContext& ctx,
                            const std::string& path, bool overrideExisting) {
  if (!list.is_array()) {
    error(ctx, path, "components", "expected a list of components");
    return;
  }
  // Every component exists before any is read, so data that reaches back into this object
  // (a template listed in a data file) finds them all.
  std::vector<std::pair<Component*, const Json*>> toRead;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    std::string where = "components[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      error(ctx, path, where, "expected a component object");
      continue;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
      error(ctx, path, where, "a component needs a \"type\"");
      continue;
    }
    std::string typeName = typeIt->get<std::string>();
    Component* c = overrideExisting ? go.getComponent(typeName) : nullptr;
    if (!c) {
      const ComponentType* type = ComponentRegistry::find(typeName);
      if (!type) {
        error(ctx, path, where, "unknown component type \"" + typeName + "\"");
        continue;
      }
      if (!type->create) {
        error(ctx, path, where, "\"" + typeName + "\" cannot be created from data");
        continue;
      }
      c = &go.attach(type->create());
    }
    // The entry's address is kept, not a copy; it stays valid because the parsed document is not
    // changed while it is built.
    toRead.emplace_back(c, &entry);
  }
  for (auto& [c, entry] : toRead) readComponent(*c, *entry, ctx, path);
}

void Builder::readComponent(Component& c, const Json& entry, DocContext& ctx,
                            const std::string& path) {
  std::string type(c.typeName());
  if (auto it = entry.find("enabled"); it != entry.end()) {
    if (it->is_boolean())
      c.setEnabled(it->get<bool>());
    else
      error(ctx, path, type + ".enabled", "expected true or false");
  }
  JsonFieldReader reader(
      entry, JsonFieldReader::Pass::Values,
      [&](const std::string& f, const std::string& m) { error(ctx, path, f, m); }, type);
  // These two keys are handled outside describe(), so they are marked as known; otherwise finish()
  // would report them for every component.
  reader.allow("type");
  reader.allow("enabled");
  c.describe(reader);
  reader.finish();
  // Queued whether or not the entry holds references, because only a describe() visit can tell.
  // The address of ctx is safe to keep, as contexts do not move.
  jobs_.push_back({&c, &entry, &ctx, path});
}

// Finds the target of one reference for one job. The job supplies the starting object for relative
// paths and the document whose rules apply.
class Builder::Resolver final : public RefResolver {
 public:
  Resolver(Builder& b, const RefJob& job) : b_(b), job_(job) {}

  std::string resolve(const Json& spec, RefField& field) override {
    if (auto it = spec.find("prefab"); it != spec.end())
      return resolveTemplate(it->get<std::string>(), spec, field);
    std::string ref = spec["ref"].get<std::string>();
    std::string why;
    GameObject* target = find(ref, why);
    if (!target) return why;
    return pointField(field, *target, spec, "\"" + ref + "\"");
  }

 private:
  std::string resolveTemplate(const std::string& path, const Json& spec, RefField& field) {
    // A template that refers to itself (or to a prefab it sits in) refers to the copy being
    // built, exactly as instantiate() remaps such a reference.
    GameObject* root = nullptr;
    for (const DocContext* c = job_.ctx; c && !root; c = c->parent)
      if (c->isPrefab && c->prefabPath == path) root = c->root;
    // Not an enclosing prefab, so the shared template is used and loaded now if need be. Its
    // problems go into this builder's report.
    if (!root) root = PrefabCache::get(path, &b_.report_);
    if (!root) return "the template \"" + path + "\" could not be loaded";
    return pointField(field, *root, spec, "\"" + path + "\"");
  }

  // Follows a path to an object. One with a leading slash starts at a root of the document:
  // "/Tower/Base/Gun" matches "Tower" against the root, then looks for "Base" and "Gun" below. Any
  // other path starts at the component's own object, so "../Base" is a sibling. Null comes with
  // the reason in why.
  GameObject* find(const std::string& ref, std::string& why) {
    const DocContext& ctx = *job_.ctx;
    auto parts = splitPath(ref);
    GameObject* at = nullptr;
    size_t i = 0;
    if (!ref.empty() && ref.front() == '/') {
      if (parts.empty()) {
        why = "\"/\" names no object";
        return nullptr;
      }
      // In a prefab only its own root can be named, so the file means the same wherever it is
      // used. An instance can still point outside through its overrides, which are resolved in the
      // outer document.
      if (ctx.isPrefab) {
        if (parts[0] != ctx.rootName) {
          why = "\"" + ref + "\" is outside this prefab (its root is /" + ctx.rootName + ")";
          return nullptr;
        }
        at = ctx.root;
      } else {
        // Roots may share a name; the first in file order is taken.
        for (auto* r : ctx.sceneRoots)
          if (r->name == parts[0]) {
            at = r;
            break;
          }
      }
      // The first part has been used up by matching the root.
      i = 1;
    } else {
      at = &job_.component->gameObject();
    }
    for (; at && i < parts.size(); ++i) {
      if (parts[i] == ".") continue;
      if (parts[i] == "..") {
        // An instance's root may well have a parent in the scene, but the prefab's own data must
        // not reach it.
        if (ctx.isPrefab && at == ctx.root) {
          why = "\"" + ref + "\" goes above the prefab's root";
          return nullptr;
        }
        Transform* p = at->transform().parent();
        // Going above a scene root gives null, which ends the loop and becomes "no object at".
        at = p ? &p->gameObject() : nullptr;
        continue;
      }
      at = childNamed(*at, parts[i]);
    }
    if (!at) why = "no object at \"" + ref + "\"";
    return at;
  }

  Builder& b_;
  const RefJob& job_;
};

// Visits each queued component a second time, now for references only. Run it after all build()
// calls and once the contexts know their roots: absolute paths are looked up there, and only
// objects already built can be found. finish() is not needed, as unknown keys were reported in the
// values pass.
void Builder::resolve() {
  for (size_t i = 0; i < jobs_.size(); ++i) {
    const RefJob& job = jobs_[i];
    Resolver resolver(*this, job);
    JsonFieldReader reader(
        *job.entry, JsonFieldReader::Pass::References,
        [&](const std::string& f, const std::string& m) { error(*job.ctx, job.objectPath, f, m); },
        std::string(job.component->typeName()), &resolver);
    job.component->describe(reader);
  }
  jobs_.clear();
}

}  // namespace

// ---------------------------------------------------------------- prefab templates

namespace {
struct PrefabEntry {
  std::vector<std::unique_ptr<GameObject>> objects;  // in creation order: parents first
  GameObject* root = nullptr;
  // A vector does not promise to destroy its elements from last to first, so they are popped one
  // by one.
  ~PrefabEntry() {
    while (!objects.empty()) objects.pop_back();  // children go before their parents
  }
};
struct PrefabState {
  std::map<std::string, std::unique_ptr<PrefabEntry>> entries;
  std::unordered_map<const GameObject*, std::string> paths;
};
PrefabState& prefabs() {
  static PrefabState s;
  return s;
}
}  // namespace

// Returns the template's root, building it on the first request. A failed load leaves its entry
// with a null root, so until clear() later calls return null at once and add nothing to the
// report.
GameObject* PrefabCache::get(const std::string& path, LoadReport* report) {
  PrefabState& s = prefabs();
  if (auto it = s.entries.find(path); it != s.entries.end()) return it->second->root;
  // The entry is in the map before anything is built. If template A refers to B and B refers back
  // to A, the inner request finds A's entry and returns its root instead of loading A again
  // without end. The reference stays good while nested loads add entries, because map insertion
  // moves nothing.
  PrefabEntry& entry = *s.entries.emplace(path, std::make_unique<PrefabEntry>()).first->second;
  LoadReport local;
  std::string why;
  auto doc = SceneLoader::document(path, why);
  if (!doc) {
    local.add(path, "", "", why);
    if (report) report->append(local);
    return nullptr;
  }
  Builder builder(nullptr, &entry.objects, local);
  DocContext& ctx = builder.newContext();
  ctx.file = path;
  ctx.isPrefab = true;
  ctx.prefabPath = path;
  ctx.keep = doc;
  // Known from its first object on, so data read while the template is built can refer to it.
  builder.onFirstObject([&entry, &s, path](GameObject& root) {
    entry.root = &root;
    s.paths[&root] = path;
  });
  GameObject* root = builder.build(*doc, nullptr, ctx, "");
  if (root) {
    // Both must be set before resolve(), which starts absolute paths at the root and compares
    // their first part with its name.
    ctx.root = root;
    ctx.rootName = root->name;
    builder.resolve();
  } else {
    if (entry.root) s.paths.erase(entry.root);
    entry.root = nullptr;
    entry.objects.clear();
  }
  if (report) report->append(local);
  return entry.root;
}

std::string PrefabCache::pathOf(const GameObject* root) {
  auto& p = prefabs().paths;
  auto it = p.find(root);
  // Only roots are recorded, so an object further down in a template gives an empty string here.
  return it == p.end() ? std::string() : it->second;
}

std::vector<std::string> PrefabCache::loadedPaths() {
  std::vector<std::string> out;
  // Entries whose load failed have no root and are left out.
  for (auto& [path, e] : prefabs().entries)
    if (e->root) out.push_back(path);
  return out;
}

// Destroys the templates, so root pointers obtained from get() must not be used afterwards.
void PrefabCache::clear() {
  prefabs().paths.clear();
  prefabs().entries.clear();
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<const Json> SceneLoader::readScene(const std::string& path, LoadReport& report) {
  std::string why;
  // Read without the cache, so each load of a scene sees the file as it is on disk at that moment.
  auto doc = document(path, why, false);
  if (!doc) {
    report.add(path, "", "", why);
    return nullptr;
  }
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    report.add(path, "", "", "a scene file is {\"objects\": [ ... ]}");
    return nullptr;
  }
  return doc;
}

std::optional<std::vector<GameObject*>> SceneLoader::build(World& world, const std::string& path,
                                                           LoadReport& report) {
  // The local doc keeps the JSON alive until buildDocument() returns; the queued jobs point into
  // it.
  auto doc = readScene(path, report);
  if (!doc) return std::nullopt;
  return buildDocument(world, *doc, path, report);
}

std::vector<GameObject*> SceneLoader::buildDocument(World& world, const Json& doc,
                                                    const std::string& file, LoadReport& report) {
  // With a world and no template list, objects go straight into the world. The document only has
  // to live through this call, since resolve() runs before the return.
  Builder builder(&world, nullptr, report);
  DocContext& ctx = builder.newContext();
  ctx.file = file;
  if (doc.is_object()) {
    for (auto& [key, v] : doc.items())
      if (key != "objects") report.add(file, "", key, "unknown key");
    if (auto it = doc.find("objects"); it != doc.end() && it->is_array())
      for (auto& obj : *it)
        if (GameObject* root = builder.build(obj, nullptr, ctx, "")) ctx.sceneRoots.push_back(root);
  }
  builder.resolve();
  return ctx.sceneRoots;
}

void clearSceneCaches() {
  PrefabCache::clear();
  // Drops the cache's share only; whoever still holds a document's shared_ptr can go on using it.
  // Later requests read the files again.
  documents().clear();
  AssetRegistry::clearCache();
}

}  // namespace engine
