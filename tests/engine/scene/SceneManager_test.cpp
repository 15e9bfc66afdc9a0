/*
 * Runs a SceneManager over a two-scene build list in a scratch assets folder and checks lookups,
 * queued and immediate loads, event order, failed loads and handler lifetime. The fixture writes
 * the JSON files, and the LifeProbe components named in them append their lifecycle calls to one
 * shared log. A test notes the log's size, runs a frame, then compares positions among the calls
 * added since. loadScene only queues a request that world_->frame carries out, while loadSceneNow
 * has switched scenes by the time it returns.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestKit.h"
#include "engine/core/Log.h"

namespace scenetest {
namespace {

class SceneManagerTest : public SceneFixture {
 protected:
  void SetUp() override {
    // The base goes first: write() needs its folder and the manager needs its world.
    SceneFixture::SetUp();
    // The order here sets the build indices that the tests use: Menu is 0 and Game is 1.
    write("build.json", R"({"scenes": ["scenes/Menu.scene.json", "scenes/Game.scene.json"]})");
    write("scenes/Menu.scene.json", R"({"objects": [
      {"name": "M1", "components": [{"type": "LifeProbe", "label": "m1"}],
       "children": [{"name": "M1c", "components": [{"type": "LifeProbe", "label": "m1c"}]}]},
      {"name": "Keeper", "components": [{"type": "LifeProbe", "label": "keep"}]}]})");
    write("scenes/Game.scene.json", R"({"objects": [
      {"name": "G1", "components": [{"type": "LifeProbe", "label": "g1"}],
       "children": [{"name": "G1c", "components": [{"type": "LifeProbe", "label": "g1c"}]}]},
      {"name": "G2", "components": [{"type": "LifeProbe", "label": "g2"}]}]})");
    manager_ = std::make_unique<SceneManager>(*world_);
    // A fatal failure in SetUp keeps the test body from running without a build list.
    ASSERT_TRUE(manager_->loadBuildList());
  }
  void TearDown() override {
    // The manager was built on *world_, so it has to go before the base class destroys the world.
    manager_.reset();
    SceneFixture::TearDown();
  }
  // Copies the tail of the log that starts at an earlier size, so calls logged later don't change
  // the result.
  std::vector<std::string> callsSince(size_t from) const {
    auto& c = LifeProbe::calls();
    return std::vector<std::string>(c.begin() + static_cast<long>(from), c.end());
  }
  // Gives v.size() when the string is absent. An index equal to the size therefore means the call
  // never happened, and a smaller one means it did.
  static size_t indexOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
  }
  std::unique_ptr<SceneManager> manager_;
};

TEST_F(SceneManagerTest, BuildListNamesAndIndices) {
  EXPECT_EQ(manager_->sceneCount(), 2);
  EXPECT_EQ(manager_->sceneName(1), "Game");
  EXPECT_EQ(manager_->buildIndexOf("Menu"), 0);
  EXPECT_EQ(manager_->buildIndexOf("Nowhere"), -1);
  EXPECT_EQ(SceneManager::nameOfPath("scenes/Heli.scene.json"), "Heli");
  EXPECT_EQ(&SceneManager::get(), manager_.get());
}

TEST_F(SceneManagerTest, AsynchronousLoadRunsInTheDocumentedOrder) {
  ASSERT_TRUE(manager_->loadSceneNow("Menu"));
  EXPECT_EQ(manager_->activeScene().name, "Menu");
  EXPECT_EQ(manager_->activeScene().buildIndex, 0);
  world_->frame(1 / 60.0f);
  world_->dontDestroyOnLoad(*at("/Keeper"));
  // A Ref can report that its object is gone, which a raw pointer can't. The "gone" handler and
  // the check after the frame both depend on that.
  Ref<GameObject> m1(at("/M1"));
  std::vector<std::string> events;
  // The handlers are registered under `this` as their owner, which is the key that removeAll uses
  // at the end of the test.
  manager_->aboutToLoad.add(
      this, "about", [&] { events.push_back(std::string("about:") + world_->activeScene().name); });
  manager_->previousSceneGone.add(this, "gone", [&] {
    events.push_back(std::string("gone:") + (m1.alive() ? "menu still there" : "menu gone"));
  });
  manager_->sceneLoaded.add(this, "loaded", [&] {
    events.push_back("loaded:" + world_->activeScene().name);
    // Puts the event into the lifecycle log too, so its place among the awake and onEnable calls
    // can be compared.
    LifeProbe::calls().push_back("<loaded>");
  });
  Scene* passed = nullptr;
  manager_->sceneLoadedWithScene.add(this, "withScene", [&](Scene& s) { passed = &s; });

  size_t mark = LifeProbe::calls().size();
  // True only means that the request was accepted; the switch waits for the frame below.
  ASSERT_TRUE(manager_->loadScene(1));
  EXPECT_TRUE(manager_->loadPending());
  EXPECT_EQ(manager_->activeScene().name, "Menu");  // nothing happens before the frame ends
  world_->frame(1 / 60.0f);
  auto calls = callsSince(mark);

  // The old scene still updated in this frame, then went with the scene marked unloaded.
  EXPECT_LT(indexOf(calls, "m1:update"), indexOf(calls, "m1:onDisable(unloaded)"));
  EXPECT_LT(indexOf(calls, "m1:onDisable(unloaded)"), indexOf(calls, "m1:onDestroy(unloaded)"));
  EXPECT_LT(indexOf(calls, "m1c:onDestroy(unloaded)"), calls.size());
  EXPECT_FALSE(m1.alive());
  // The kept object survives, untouched.
  EXPECT_EQ(indexOf(calls, "keep:onDisable(unloaded)"), calls.size());
  EXPECT_NE(world_->find("Keeper"), nullptr);
  // The new scene's objects woke in file order, before the loaded event; no start yet.
  std::vector<std::string> wake(calls.begin() + static_cast<long>(indexOf(calls, "g1:awake")),
                                calls.end());
  // The slice runs to the end of the frame's log, so equality also rules out any call after the
  // event. Each parent is awake and enabled before its child wakes.
  EXPECT_EQ(wake, (std::vector<std::string>{"g1:awake", "g1:onEnable", "g1c:awake", "g1c:onEnable",
                                            "g2:awake", "g2:onEnable", "<loaded>"}));
  // The active scene is still Menu at the first event, M1 is already destroyed at the second, and
  // Game is active by the third.
  EXPECT_EQ(events, (std::vector<std::string>{"about:Menu", "gone:menu gone", "loaded:Game"}));
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(passed->name, "Game");
  EXPECT_EQ(passed->buildIndex, 1);
  EXPECT_TRUE(passed->isLoaded);
  EXPECT_FALSE(manager_->loadPending());

  // The next frame begins with their start calls.
  mark = LifeProbe::calls().size();
  world_->frame(1 / 60.0f);
  calls = callsSince(mark);
  // Taking begin() + 4 below would run past the end of a shorter log, so this check must stop the
  // test.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"g1:start", "g1c:start", "g2:start", "keep:update"}));
  // The lambdas hold references to locals of this test, while the manager lives on until TearDown.
  manager_->aboutToLoad.removeAll(this);
  manager_->previousSceneGone.removeAll(this);
  manager_->sceneLoaded.removeAll(this);
  manager_->sceneLoadedWithScene.removeAll(this);
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndChangeNothing) {
  ASSERT_TRUE(manager_->loadSceneNow(0));
  // Drops what the load above may have logged, so the matches below can only come from the refused
  // requests.
  log::clearCaptured();
  EXPECT_FALSE(manager_->loadScene("Atlantis"));
  EXPECT_FALSE(manager_->loadScene(7));
  // A refused request must leave nothing queued for the next frame to act on.
  EXPECT_FALSE(manager_->loadPending());
  EXPECT_TRUE(
      log::contains("Scene 'Atlantis' couldn't be loaded because it is not in the build list"));
  EXPECT_TRUE(log::contains(
      "Scene with build index 7 couldn't be loaded because it is not in the build list"));
  // Index 1 is still in the build list, so this load gets past the lookup and fails on the file's
  // contents. Menu and M1 must survive that.
  write("scenes/Game.scene.json", "{ not json");
  EXPECT_FALSE(manager_->loadSceneNow(1));
  EXPECT_EQ(manager_->activeScene().name, "Menu");
  EXPECT_NE(at("/M1"), nullptr);
  EXPECT_TRUE(manager_->lastReport().mentions("scenes/Game.scene.json: malformed JSON"));
}

// Records the name of each scene it is told about. Tests add it in code and no scene file names
// it, so it needs no registration.
class SceneWatcher : public Behaviour {
  ENGINE_COMPONENT(SceneWatcher)
  std::vector<std::string> seen;
  void onLoaded(Scene& s) { seen.push_back(s.name); }
};

TEST_F(SceneManagerTest, SceneHandlersByMethodLapseWithTheirOwner) {
  GameObject& kept = world_->createObject("Watcher");
  world_->dontDestroyOnLoad(kept);
  auto& watcher = kept.addComponent<SceneWatcher>();
  // Unlike Watcher, this object isn't marked to outlive a load, so the first load destroys the
  // owner of the second handler. `gone` must not be used after that.
  GameObject& doomed = world_->createObject("Doomed");
  auto& gone = doomed.addComponent<SceneWatcher>();
  manager_->sceneLoadedWithScene.add(&watcher, &SceneWatcher::onLoaded);
  manager_->sceneLoadedWithScene.add(&gone, &SceneWatcher::onLoaded);
  manager_->loadSceneNow("Menu");  // takes Doomed with the old scene
  manager_->loadSceneNow("Game");
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"Menu", "Game"}));
  // Removal takes the same owner and method pair as add. The third load then leaves `seen` at its
  // two entries.
  manager_->sceneLoadedWithScene.remove(&watcher, &SceneWatcher::onLoaded);
  manager_->loadSceneNow("Menu");
  EXPECT_EQ(watcher.seen.size(), 2u);
  EXPECT_EQ(manager_->sceneLoadedWithScene.size(), 1u);  // the dead owner's entry, skipped
  manager_->sceneLoadedWithScene.clear();
}

TEST_F(SceneManagerTest, TheLastRequestOfAFrameWins) {
  ASSERT_TRUE(manager_->loadSceneNow(0));
  manager_->loadScene("Game");
  // Replaces the queued request for Game rather than joining it.
  manager_->loadScene("Menu");
  size_t mark = LifeProbe::calls().size();
  world_->frame(1 / 60.0f);
  EXPECT_EQ(manager_->activeScene().name, "Menu");
  auto calls = callsSince(mark);
  EXPECT_EQ(indexOf(calls, "g1:awake"), calls.size());
  // Menu was active before the frame as well, so its name alone proves nothing. Only a fresh
  // m1:awake after the mark shows that the scene was loaded again.
  EXPECT_LT(indexOf(calls, "m1:awake"), calls.size());
}

}  // namespace
}  // namespace scenetest
