// The lifecycle contract: the exact order of hooks around creation, the frame, destruction,
// activation, time scale and quit.
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using testing_support::spawnRecorded;
using testing_support::journal;
using testing_support::Recorder;
using Journal = std::vector<std::string>;

namespace {

// The journal is one static list for the whole process, so it is emptied before each test; the
// World is new each time because gtest builds a fresh fixture per test.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  World world;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdateAndFixedStepsBeforeBoth) {
  spawnRecorded(world, "A", "A");
  EXPECT_EQ(journal(), (Journal{"A.awake", "A.onEnable"}));
  journal().clear();
  world.frame(0.02f);  // exactly one fixed step owed
  // start precedes the first fixedUpdate, like every other hook
  EXPECT_EQ(journal(), (Journal{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
  journal().clear();
  world.frame(0.02f);
  EXPECT_EQ(journal(), (Journal{"A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, BringToLifeWakesParentsBeforeChildrenComponentByComponent) {
  auto& parent = world.createUnborn("P");
  auto& child = world.createUnborn("C", &parent.transform());
  // Slot 0 of a new object is already taken, so the two recorders land in slots 1 and 2. Attaching
  // to an unborn object runs no hooks, which leaves time to set the labels.
  parent.attach(std::make_unique<Recorder>());
  static_cast<Recorder&>(*parent.components()[1]).label = "P1";
  parent.attach(std::make_unique<Recorder>());
  static_cast<Recorder&>(*parent.components()[2]).label = "P2";
  child.attach(std::make_unique<Recorder>());
  static_cast<Recorder&>(*child.components()[1]).label = "C";
  EXPECT_TRUE(journal().empty()) << "nothing runs before the tree is brought to life";
  EXPECT_EQ(world.find("P"), nullptr) << "unborn objects are not found";
  world.bringToLife(parent);
  // A component gets both awake and onEnable before the next one wakes, so P2's awake already
  // finds P1 enabled.
  EXPECT_EQ(journal(), (Journal{"P1.awake", "P1.onEnable", "P2.awake", "P2.onEnable", "C.awake",
                                "C.onEnable"}));
  EXPECT_EQ(world.find("C"), &child);
}

TEST_F(LifecycleTest, InstantiateDuringUpdateWakesAtOnceAndStartsNextFrame) {
  auto templ = World::createTemplate("Shot");
  templ->addComponent<Recorder>().label = "Shot";
  auto& r = spawnRecorded(world, "Spawner", "S");
  bool spawned = false;
  r.onUpdate = [&](Recorder&) {
    // The hook runs on each update of S; the flag limits it to one shot, so the second frame's
    // journal shows a single newcomer.
    if (!spawned) {
      spawned = true;
      // Shot's awake and onEnable are journalled before "spawned", which shows that they run
      // inside this call. Its start, update and lateUpdate wait for the next frame.
      world.instantiate(*templ);
      journal().push_back("spawned");
    }
  };
  world.frame(0.01f);
  EXPECT_EQ(journal(), (Journal{"S.awake", "S.onEnable", "S.start", "S.update", "Shot.awake",
                                "Shot.onEnable", "spawned", "S.lateUpdate"}));
  journal().clear();
  // Two frames of 0.01 s add up to one fixed step of 0.02 s, which is why fixedUpdate appears here
  // and not in the first frame.
  world.frame(0.01f);
  // The newcomer starts before anything else of its own runs, its fixed step included.
  EXPECT_EQ(journal(), (Journal{"Shot.start", "S.fixedUpdate", "Shot.fixedUpdate", "S.update",
                                "Shot.update", "S.lateUpdate", "Shot.lateUpdate"}));
  EXPECT_NE(world.find("Shot(Clone)"), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrameChildrenFirst) {
  auto& parent = spawnRecorded(world, "P", "P").gameObject();
  spawnRecorded(world, "C", "C", &parent.transform());
  auto& k = spawnRecorded(world, "K", "K");
  Ref<GameObject> parentRef(&parent);
  // At 0.001 s the frames of this test owe no fixed step, so no fixedUpdate lines turn up in the
  // journal.
  world.frame(0.001f);  // starts
  k.onUpdate = [&](Recorder&) {
    // The Ref turns false once the parent is gone, so on a later frame the hook would not use the
    // plain reference, which would then dangle.
    if (parentRef) {
      world.destroy(parent);
      journal().push_back(parentRef.alive() ? "still-alive" : "dead");
    }
  };
  journal().clear();
  world.frame(0.001f);
  // The victim still updates this frame (it comes first), dies at the end.
  EXPECT_EQ(journal(), (Journal{"P.update", "C.update", "K.update", "still-alive", "P.lateUpdate",
                                "C.lateUpdate", "K.lateUpdate", "C.onDisable", "C.onDestroy",
                                "P.onDisable", "P.onDestroy"}));
  EXPECT_FALSE(parentRef.alive());
  EXPECT_EQ(world.find("C"), nullptr);
}

// Lets its first child go when its object is destroyed, as a shot leaves its trail behind.
class ChildReleaser : public Behaviour {
  ENGINE_COMPONENT(ChildReleaser)
  void onBeforeDestroy() override {
    // Journalled first, so the test can see where the release falls among the teardown hooks.
    journal().push_back("release");
    // A parent without children is left alone, since there is no child 0 to take. Passing true
    // keeps the child's world pose when it moves to the root.
    if (transform().childCount() > 0) transform().child(0)->setParent(nullptr, true);
  }
};

TEST_F(LifecycleTest, AChildLetGoAtTheStartOfADestructionOutlivesItsParent) {
  auto& parent = spawnRecorded(world, "P", "P").gameObject();
  parent.transform().setPosition({3, 0, 0});
  // Created before Lost, so it is child 0, the one ChildReleaser lets go.
  auto& kept = spawnRecorded(world, "Kept", "K", &parent.transform()).gameObject();
  // Parent at (3, 0, 0) plus this offset gives a world position of (3, 2, 0), which must still
  // hold after the release.
  kept.transform().setLocalPosition({0, 2, 0});
  spawnRecorded(world, "Lost", "L", &parent.transform());
  parent.addComponent<ChildReleaser>();
  world.frame(0.001f);
  journal().clear();
  world.destroy(parent);
  // The destruction was asked for between frames, yet the whole tree still updates once. The
  // release comes after the last lateUpdate, at the point where the teardown begins, and not
  // inside destroy.
  world.frame(0.001f);
  // Released before anything below the parent is torn down; the rest goes children first.
  EXPECT_EQ(journal(), (Journal{"P.update", "K.update", "L.update", "P.lateUpdate", "K.lateUpdate",
                                "L.lateUpdate", "release", "L.onDisable", "L.onDestroy",
                                "P.onDisable", "P.onDestroy"}));
  EXPECT_EQ(world.find("Lost"), nullptr);
  ASSERT_EQ(world.find("Kept"), &kept);
  EXPECT_EQ(kept.transform().parent(), nullptr);
  EXPECT_EQ(kept.transform().position(), vec3(3, 2, 0)) << "let go where it was";
}

TEST_F(LifecycleTest, DestroyDuringFixedStepWaitsForEndOfFrame) {
  auto& r = spawnRecorded(world, "A", "A");
  world.frame(0.001f);
  // Runs in both fixed steps and so asks for the same destruction twice; onDisable and onDestroy
  // must still appear once.
  r.onFixed = [&](Recorder& self) { world.destroy(self.gameObject()); };
  journal().clear();
  // The 0.001 s left from the first frame makes 0.051 s: two steps of 0.02 s, with 0.011 s carried
  // over.
  world.frame(0.05f);  // two fixed steps owed: both run, the object is still there for both
  EXPECT_EQ(journal(), (Journal{"A.fixedUpdate", "A.fixedUpdate", "A.update", "A.lateUpdate",
                                "A.onDisable", "A.onDestroy"}));
}

TEST_F(LifecycleTest, DisableInsideAwakeSkipsOnEnableAndStart) {
  // Disable from awake: the component is created disabled in effect.
  auto t2 = World::createTemplate("D");
  auto& rd = t2->addComponent<Recorder>();
  rd.label = "D";
  // Set on the template but meant for the copy: the hook has to carry over, as it is the copy's
  // own awake that switches it off.
  rd.onAwake = [](Recorder& self) { self.setEnabled(false); };
  journal().clear();
  auto& d = world.instantiate(*t2);
  world.frame(0.01f);
  Journal dOnly;
  // Keeps the lines that begin with "D.", so the comparison covers this component alone.
  for (auto& line : journal())
    if (line.rfind("D.", 0) == 0) dOnly.push_back(line);
  EXPECT_EQ(dOnly, (Journal{"D.awake"}));
  journal().clear();
  d.getComponent<Recorder>()->setEnabled(true);
  // Together with the earlier 0.01 s this reaches 0.02 s, one fixed step. Awake is not repeated,
  // and the start that was held back comes before that step.
  world.frame(0.01f);
  dOnly.clear();
  for (auto& line : journal())
    if (line.rfind("D.", 0) == 0) dOnly.push_back(line);
  EXPECT_EQ(dOnly, (Journal{"D.onEnable", "D.start", "D.fixedUpdate", "D.update", "D.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  auto templ = World::createTemplate("Hidden");
  templ->addComponent<Recorder>().label = "H";
  // The copy takes over the inactive state, so neither instantiate nor a whole frame runs a hook
  // on it.
  templ->setActive(false);
  auto& h = world.instantiate(*templ);
  world.frame(0.01f);
  EXPECT_TRUE(journal().empty());
  // The journal is read with no frame in between, so activation itself must run awake and
  // onEnable. Later activations repeat onEnable but not awake.
  h.setActive(true);
  EXPECT_EQ(journal(), (Journal{"H.awake", "H.onEnable"}));
  h.setActive(false);
  h.setActive(true);
  EXPECT_EQ(journal(), (Journal{"H.awake", "H.onEnable", "H.onDisable", "H.onEnable"}));
}

// Counts what four kinds of timing achieve: fixed steps, a delayed call, a wait on scaled time and
// a wait on real time.
struct Timed : Behaviour {
  ENGINE_COMPONENT(Timed)
  int fixed = 0, invoked = 0, scaledSteps = 0, realSteps = 0;
  void fixedUpdate() override { ++fixed; }
  void Ping() { ++invoked; }
  Routine scaled() {
    co_await WaitForSeconds(0.1f);
    ++scaledSteps;
  }
  Routine real() {
    co_await WaitForSecondsRealtime(0.1f);
    ++realSteps;
  }
};

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsInvokesAndScaledRoutinesButNotUnscaledTime) {
  auto& o = world.createObject("T");
  auto& t = o.addComponent<Timed>();
  // A frame of no length gets the component started without moving any clock, so the counts begin
  // at zero.
  world.frame(0.0f);
  t.invoke(&Timed::Ping, 0.05f);
  t.startRoutine(t.scaled());
  t.startRoutine(t.real());
  Time::setTimeScale(0);
  double before = Time::unscaledTimeAsDouble();
  // Twenty frames give 0.4 s of unscaled time, far beyond the 0.05 s and 0.1 s delays. The scaled
  // counters can stay at zero only if their clock stands still.
  for (int i = 0; i < 20; ++i) world.frame(0.02f);
  EXPECT_EQ(t.fixed, 0);
  EXPECT_EQ(t.invoked, 0);
  EXPECT_EQ(t.scaledSteps, 0);
  EXPECT_EQ(t.realSteps, 1);
  EXPECT_NEAR(Time::unscaledTimeAsDouble() - before, 0.4, 1e-6);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  Time::setTimeScale(1);
  // These 0.2 s cover both delays and owe ten fixed steps. The count is 10 and not 30, so the time
  // spent at scale zero is not made up afterwards.
  for (int i = 0; i < 10; ++i) world.frame(0.02f);
  EXPECT_EQ(t.invoked, 1);
  EXPECT_EQ(t.scaledSteps, 1);
  EXPECT_EQ(t.fixed, 10);
}

TEST_F(LifecycleTest, QuitReachesEveryBehaviourThenDestroysEverything) {
  auto& a = spawnRecorded(world, "A", "A").gameObject();
  spawnRecorded(world, "B", "B", &a.transform());
  world.frame(0.01f);
  journal().clear();
  // The quit hook reaches parent and child before anything is torn down; destruction then goes
  // children first. No frame is run afterwards, so all of it happens within the call.
  world.quit();
  EXPECT_EQ(journal(), (Journal{"A.quit", "B.quit", "B.onDisable", "B.onDestroy", "A.onDisable",
                                "A.onDestroy"}));
  EXPECT_TRUE(world.isQuitting());
}

TEST_F(LifecycleTest, ObjectsKeptAcrossSceneUnloadSurvive) {
  auto& kept = spawnRecorded(world, "Kept", "K").gameObject();
  world.dontDestroyOnLoad(kept);
  auto& g = spawnRecorded(world, "Gone", "G");
  // Starts as true so that the test also fails if the onDestroyed hook is not called.
  bool sceneLoadedDuringDestroy = true;
  g.onDestroyed = [&](Recorder&) { sceneLoadedDuringDestroy = world.activeScene().isLoaded; };
  world.frame(0.01f);
  journal().clear();
  // Destroys G within the call, without waiting for a frame to end. K writes nothing to the
  // journal, as it is neither disabled nor destroyed.
  world.unloadActiveScene();
  EXPECT_EQ(journal(), (Journal{"G.onDisable", "G.onDestroy"}));
  EXPECT_FALSE(sceneLoadedDuringDestroy) << "death bookkeeping must see the scene as unloaded";
  world.beginScene("Next", 1, "");
  EXPECT_EQ(world.find("Kept"), &kept);
  EXPECT_EQ(world.find("Gone"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyEarliestWins) {
  auto& o = world.createObject("A");
  Ref<GameObject> ref(&o);
  world.destroy(o, 1.0f);
  // The later request wins because it falls due sooner, not because it came last. At 0.4 s neither
  // is due; at 0.52 s this one has passed while the 1.0 s one has not.
  world.destroy(o, 0.5f);
  for (int i = 0; i < 20; ++i) world.frame(0.02f);  // 0.4 s
  EXPECT_TRUE(ref.alive());
  for (int i = 0; i < 6; ++i) world.frame(0.02f);  // 0.52 s
  EXPECT_FALSE(ref.alive());
}

}  // namespace
