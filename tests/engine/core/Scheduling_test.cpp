// Delayed calls, routines and events.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Offers two operations that can be called by method pointer or by name, and routines whose
// progress shows in steps.
struct Caller : Behaviour {
  ENGINE_COMPONENT(Caller)
  std::vector<std::string> calls;
  void Fire() { calls.push_back("Fire"); }
  void Reload() { calls.push_back("Reload"); }
  // Gives the names under which the methods can be invoked; "Nope" is not among them and so is not
  // scheduled.
  static void operations(Operations<Caller>& ops) {
    ops("Fire", &Caller::Fire);
    ops("Reload", &Caller::Reload);
  }
  int steps = 0;
  // Has no end of its own, so it goes on until something outside stops it.
  Routine blink() {
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
  Routine selfStopping() {
    ++steps;
    co_await nextFrame();
    gameObject().setActive(false);  // stops this very routine
    // Deactivation does not cut the body off at once: it runs on to its next wait, so this step
    // still counts and the total is 2.
    ++steps;
    co_await nextFrame();
    ++steps;  // never reached
  }
};

class SchedulingTest : public ::testing::Test {
 protected:
  World world;
  // Initialized from world, which therefore has to be declared before it.
  Caller& caller = world.createObject("C").addComponent<Caller>();
  void run(float seconds) {
    // The small margin keeps float rounding from adding a frame: run(0.05f) is five frames, not
    // six.
    for (float t = 0; t < seconds - 1e-6f; t += 0.01f) world.frame(0.01f);
  }
};

TEST_F(SchedulingTest, InvokesRunInDueOrderAndSeveralMayBePending) {
  caller.invoke("Reload", 0.05f);
  caller.invoke("Fire", 0.02f);
  caller.invoke("Fire", 0.03f);
  EXPECT_TRUE(caller.isInvoking("Fire"));
  run(0.1f);
  // Reload was asked for first but is due last, and the second Fire did not replace the first.
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"Fire", "Fire", "Reload"}));
  EXPECT_FALSE(caller.isInvoking());
}

TEST_F(SchedulingTest, InvokesKeepRunningWhileDisabledAndLapseOnDestruction) {
  caller.invoke(&Caller::Fire, 0.02f);
  caller.setEnabled(false);
  run(0.05f);
  EXPECT_EQ(caller.calls.size(), 1u);
  caller.invoke(&Caller::Fire, 0.02f);
  // Takes effect at the end of the first frame, at 0.01 s, before the call is due at 0.02 s. From
  // then on caller must not be read, so no count is checked.
  world.destroy(caller.gameObject());
  run(0.05f);  // nothing runs on a destroyed target, nothing crashes
  SUCCEED();
}

TEST_F(SchedulingTest, CancelInvokeByName) {
  caller.invoke("Fire", 0.02f);
  // Due at the same moment as Fire, so the name alone decides which one is cancelled.
  caller.invoke("Reload", 0.02f);
  caller.cancelInvoke("Fire");
  run(0.05f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"Reload"}));
}

TEST_F(SchedulingTest, UnknownOperationIsLoggedNotScheduled) {
  caller.invoke("Nope", 0.01f);
  EXPECT_FALSE(caller.isInvoking());
}

TEST_F(SchedulingTest, RoutineRunsToFirstWaitAtOnceThenOncePerFrame) {
  caller.startRoutine(caller.blink());
  EXPECT_EQ(caller.steps, 1);
  world.frame(0.01f);
  world.frame(0.01f);
  // One step when started and one for each of the two frames.
  EXPECT_EQ(caller.steps, 3);
}

TEST_F(SchedulingTest, RoutinesStopOnDeactivationButNotOnDisable) {
  caller.startRoutine(caller.blink());
  caller.setEnabled(false);
  world.frame(0.01f);
  EXPECT_EQ(caller.steps, 2) << "a disabled behaviour's routine goes on";
  caller.gameObject().setActive(false);
  // No frame passes between the two calls, so a routine that was merely paused would go on in the
  // next frame.
  caller.gameObject().setActive(true);
  world.frame(0.01f);
  EXPECT_EQ(caller.steps, 2) << "deactivation stopped it for good";
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(SchedulingTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
  caller.startRoutine(caller.selfStopping());
  for (int i = 0; i < 4; ++i) world.frame(0.01f);
  EXPECT_EQ(caller.steps, 2);
}

TEST_F(SchedulingTest, RoutineStopsWhenObjectDestroyed) {
  caller.startRoutine(caller.blink());
  world.destroy(caller.gameObject());
  world.frame(0.01f);
  world.frame(0.01f);
  EXPECT_EQ(world.routineCount(), 0u);
}

// Can remove another listener from the event while that event is calling it.
struct Listener : Behaviour {
  ENGINE_COMPONENT(Listener)
  int heard = 0;
  Event* other = nullptr;
  Listener* victim = nullptr;
  void Hear() {
    ++heard;
    if (other && victim) other->remove(victim, &Listener::Hear);
  }
};

TEST(EventTest, AddRemoveRaiseAndRemovalDuringRaise) {
  World world;
  Event e;
  e.raise();  // no handlers: nothing happens
  auto& a = world.createObject("A").addComponent<Listener>();
  auto& b = world.createObject("B").addComponent<Listener>();
  e.add(&a, &Listener::Hear);
  e.add(&b, &Listener::Hear);
  a.other = &e;
  a.victim = &b;  // a removes b while the event is being raised
  // The handler of a was added first and runs first; b is still waiting its turn and must be
  // skipped within this same raise.
  e.raise();
  EXPECT_EQ(a.heard, 1);
  EXPECT_EQ(b.heard, 0);
  e.remove(&a, &Listener::Hear);
  e.raise();
  EXPECT_EQ(a.heard, 1);
  EXPECT_EQ(e.size(), 0u);
}

// Each handler notes its own name in a list that outlives it.
struct NamedListener : Behaviour {
  ENGINE_COMPONENT(NamedListener)
  static inline std::vector<std::string> heard;
  std::string label;
  void Hear() { heard.push_back(label); }
};

TEST(EventTest, HandlerOfDestroyedOwnerIsSkipped) {
  World world;
  Event e;
  // The list is static and would otherwise carry names over from earlier use.
  NamedListener::heard.clear();
  auto& gone = world.createObject("Gone").addComponent<NamedListener>();
  gone.label = "gone";
  auto& kept = world.createObject("Kept").addComponent<NamedListener>();
  kept.label = "kept";
  e.add(&gone, &NamedListener::Hear);
  e.add(&kept, &NamedListener::Hear);
  world.destroy(gone.gameObject());
  e.raise();
  EXPECT_EQ(NamedListener::heard, (std::vector<std::string>{"gone", "kept"}))
      << "alive until the end of the frame";
  // Ends the frame and with it the life of gone, whose handler was not removed from the event.
  world.frame(0.01f);
  NamedListener::heard.clear();
  e.raise();  // must not touch the freed listener
  EXPECT_EQ(NamedListener::heard, std::vector<std::string>{"kept"});
}

}  // namespace
