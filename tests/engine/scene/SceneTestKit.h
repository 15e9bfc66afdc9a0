/*
 * Gives scene tests a World over a temporary assets folder, with component and asset types for
 * scene files to name. SceneFixture registers the types, redirects the assets root and creates the
 * world; tests then write files and build them through SceneLoader, which reports problems into
 * report_. The describe methods tie the names used in scene data to members. LifeProbe logs
 * lifecycle calls to a list that lasts for the whole process, so SetUp empties it before each
 * test.
 */
#pragma once
// Components, assets and a scratch assets folder shared by the scene tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace scenetest {

enum class Terrain { Grass, Desert, Snow };

}  // namespace scenetest

// A specialisation of an engine template can't be declared inside scenetest, so that namespace
// closes before it and reopens after it.
template <>
struct engine::EnumNames<scenetest::Terrain> {
  // The order follows the enumerators of Terrain, so Snow, with value 2, is values[2]. A new
  // enumerator needs an entry here and a higher count.
  static constexpr const char* const values[] = {"Grass", "Desert", "Snow"};
  static constexpr const char* const* names = values;
  static constexpr int count = 3;
};

namespace scenetest {

using namespace engine;

// A plain struct rather than a component. Probe holds it both as a single field and as vector
// elements, which covers nested data.
struct Wave {
  float speed = 1;
  int count = 0;
  Ref<GameObject> target;
  void describe(Fields& f) {
    f("speed", speed);
    f("count", count);
    f("target", target);
  }
};

// Keeps only the path it was loaded from, enough for a test to tell which file a field received.
struct TestSound {
  std::string file;
};

struct LevelList : DataAsset {
  std::string title;
  std::vector<Ref<GameObject>> levels;
  void describe(Fields& f) override {
    f("title", title);
    f("levels", levels);
  }
};

// One field of every kind scene data can set.
class Probe : public Behaviour {
  ENGINE_COMPONENT(Probe)
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  vec2 v2{0};
  vec3 v3{0};
  vec4 v4{0};
  quat rot{1, 0, 0, 0};
  Color tint;
  Terrain terrain = Terrain::Grass;
  Ref<GameObject> target;
  Ref<Probe> other;
  Ref<GameObject> templ;
  Ref<GameObject> needed;
  std::vector<Ref<GameObject>> spawners;
  std::vector<float> weights;
  Wave wave;
  std::vector<Wave> waves;
  std::shared_ptr<TestSound> sound;
  std::shared_ptr<LevelList> levels;

  void describe(Fields& f) override {
    f("flag", flag);
    f("count", count);
    f("speed", speed);
    f("label", label);
    f("v2", v2);
    f("v3", v3);
    f("v4", v4);
    f("rot", rot);
    f("tint", tint);
    f("terrain", terrain);
    f("target", target);
    f("other", other);
    f("templ", templ);
    f("needed", needed, Required{});
    f("spawners", spawners);
    f("weights", weights);
    f("wave", wave);
    f("waves", waves);
    f("sound", sound);
    f("levels", levels);
  }
};

class Marker : public Behaviour {
  ENGINE_COMPONENT(Marker)
  int id = 0;
  void describe(Fields& f) override { f("id", id); }
};

// Writes every lifecycle call to one shared log, with whether the active scene is loaded.
class LifeProbe : public Behaviour {
  ENGINE_COMPONENT(LifeProbe)
  std::string label;
  // The static local gives every source file that includes this header the same list, created on
  // first use.
  static std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
  }
  void describe(Fields& f) override { f("label", label); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  // Builds entries such as "m1:update", or "m1:onDestroy(unloaded)" when the active scene isn't
  // loaded. It asks about the world's active scene, not the scene the object came from, and having
  // no current world also counts as unloaded.
  void note(const char* hook) {
    bool loaded = World::current() && World::current()->activeScene().isLoaded;
    calls().push_back(label + ":" + hook + (loaded ? "" : "(unloaded)"));
  }
};

// The registry refuses a second registration; test types join it once per test process,
// whichever fixture comes first.
template <class T>
void registerTestType() {
  if (!ComponentRegistry::find(T::kTypeName)) ComponentRegistry::add<T>();
}

inline void registerTypes() {
  registerTestType<Probe>();
  registerTestType<Marker>();
  registerTestType<LifeProbe>();
  // Runs on every SetUp without the guard used for components, so the asset registry has to accept
  // both calls again.
  AssetRegistry::addDataAsset<LevelList>("LevelList");
  AssetRegistry::addLoader<TestSound>([](const std::string& path, std::string& error) {
    std::string text;
    // The text is read only to prove that the file exists. The failure case returns an empty
    // shared_ptr of the full type because both returns must deduce to the same type.
    if (!readTextFile(assetPath(path), text, error)) return std::shared_ptr<TestSound>();
    return std::make_shared<TestSound>(TestSound{path});
  });
}

// A scratch assets folder with a world; files are written per test.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTypes();
    // The process id keeps test processes running side by side apart, and the test name separates
    // tests within one process.
    root_ = std::filesystem::temp_directory_path() /
            ("rotorlance-scene-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    // Must be read before the root is changed, as TearDown puts this value back.
    previousRoot_ = assetsRootDir();
    setAssetsRoot(root_.string());
    // Tests reuse relative paths such as scenes/Game.scene.json with different contents, so
    // nothing cached under another root may carry over.
    clearSceneCaches();
    LifeProbe::calls().clear();
    world_ = std::make_unique<World>();
  }
  void TearDown() override {
    // The world goes while the caches and files still exist; the folder is deleted last, once the
    // assets root no longer points to it.
    world_.reset();
    clearSceneCaches();
    setAssetsRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }

  void write(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // Replaces any earlier text at this path. The temporary stream closes at the end of the
    // statement, so the file is complete before a load reads it.
    std::ofstream(path) << text;
  }

  // Builds a scene file and brings it to life; the report keeps what went wrong.
  std::vector<GameObject*> load(const std::string& relative) {
    auto roots = SceneLoader::build(*world_, relative, report_);
    // A failed build gives an empty list, so the caller has to look at report_ or issues() for the
    // reason.
    if (!roots) return {};
    // Roots come to life only after the whole file is built, in the order the loader returned
    // them.
    for (auto* r : *roots) world_->bringToLife(*r);
    return *roots;
  }
  std::vector<GameObject*> loadScene(const std::string& text) {
    write("scenes/Test.scene.json", text);
    return load("scenes/Test.scene.json");
  }

  GameObject* at(const std::string& path) { return world_->findByPath(path); }
  template <class T>
  T* component(const std::string& path) {
    GameObject* o = at(path);
    // Gives null when no object is at the path, so callers must check before using the result.
    return o ? o->getComponent<T>() : nullptr;
  }
  // Puts each issue on its own line and gives an empty string when there are none.
  std::string issues() const {
    std::string s;
    for (auto& i : report_.issues()) s += i.text() + "\n";
    return s;
  }

  std::filesystem::path root_;
  std::string previousRoot_;
  std::unique_ptr<World> world_;
  LoadReport report_;
};

}  // namespace scenetest
