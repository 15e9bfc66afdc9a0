// The frame's order where game code meets physics, as a journal of hooks: each fixed step is
// fixedUpdate, then the physics step, then the trigger callbacks; and a behaviour new to the
// world has started before its first contact or its first update.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

std::vector<std::string> journal;

// Notes each hook with the fixed step (in fixed steps and contacts) or the frame it ran in.
class Journaled : public Behaviour {
  ENGINE_COMPONENT(Journaled)
  std::string label = "J";
  std::function<void(Journaled&)> onUpdate, onFixed, onEnter;
  void note(const std::string& what) { journal.push_back(label + "." + what); }
  static std::string step() {
    return "@step" + std::to_string(static_cast<int>(std::lround(Time::fixedTime() / 0.02)));
  }
  static std::string frame() { return "@frame" + std::to_string(Time::frameCount()); }
  void awake() override { note("awake" + frame()); }
  void start() override { note("start" + frame()); }
  void update() override {
    note("update" + frame());
    if (onUpdate) onUpdate(*this);
  }
  void fixedUpdate() override {
    note("fixedUpdate" + step());
    if (onFixed) onFixed(*this);
  }
  void onTriggerEnter(Collider& other) override {
    note("enter " + other.gameObject().name + step());
    if (onEnter) onEnter(*this);
  }
};

class FrameOrder : public PhysicsFixture {
 protected:
  void SetUp() override {
    journal.clear();
    Time::setFixedDeltaTime(0.02f);
  }
  // A static solid box to run into, 10 units away from where things start.
  void target() {
    GameObject& t = object("Target", vec3(10, 0, 0), Body::None);
    box(t, vec3(1), false);
  }
  Journaled& journaled(GameObject& o, std::string label) {
    auto& j = o.addComponent<Journaled>();
    j.label = std::move(label);
    return j;
  }
};

TEST_F(FrameOrder, EachFixedStepRunsFixedUpdateThenPhysicsThenTriggers) {
  target();
  GameObject& mover = object("Mover", vec3(0), Body::Kinematic);
  sphere(mover, 0.5f, true);
  auto& j = journaled(mover, "M");
  step();  // started
  journal.clear();
  // It moves onto the target in its fixedUpdate: the physics step of that same fixed step
  // sees it there.
  j.onFixed = [](Journaled& self) { self.transform().setPosition(vec3(10, 0, 0)); };
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"M.fixedUpdate@step2", "M.enter Target@step2",
                                               "M.update@frame2"}));
}

// A shot made right on its target, by a gun's update or by a turret's fixedUpdate.
TEST_F(FrameOrder, ANewcomerHasStartedBeforeItsFirstContact) {
  for (bool inFixedUpdate : {false, true}) {
    SCOPED_TRACE(inFixedUpdate ? "made in fixedUpdate" : "made in update");
    journal.clear();
    target();
    GameObject& gun = object("Gun", vec3(0), Body::None);
    auto& g = journaled(gun, "G");
    step();
    auto fire = [this](Journaled&) {
      GameObject& shot = world.createUnborn("Shot");
      shot.transform().setPosition(vec3(10, 0, 0));
      shot.addComponent<Rigidbody>().setIsKinematic(true);
      sphere(shot, 0.5f, true);
      journaled(shot, "N");
      world.bringToLife(shot);
    };
    if (inFixedUpdate)
      g.onFixed = [fire](Journaled& self) {
        self.onFixed = nullptr;
        fire(self);
      };
    else
      g.onUpdate = [fire](Journaled& self) {
        self.onUpdate = nullptr;
        fire(self);
      };
    step();
    step();
    std::vector<std::string> shot;
    for (auto& entry : journal)
      if (entry.rfind("N.start", 0) == 0 || entry.rfind("N.enter", 0) == 0)
        shot.push_back(entry.substr(0, entry.find('@')));
    EXPECT_EQ(shot, (std::vector<std::string>{"N.start", "N.enter Target"}))
        << ::testing::PrintToString(journal);
    world.unloadActiveScene();
  }
}

// Something made in a contact callback (a shot's explosion) starts and updates in that frame.
TEST_F(FrameOrder, ABehaviourMadeDuringTheFixedStepsStartsBeforeTheFramesUpdates) {
  target();
  GameObject& mover = object("Mover", vec3(10, 0, 0), Body::Kinematic);
  sphere(mover, 0.5f, true);
  auto& m = journaled(mover, "M");
  m.onEnter = [this](Journaled& self) {
    self.onEnter = nullptr;
    GameObject& blast = world.createUnborn("Blast");
    journaled(blast, "B");
    world.bringToLife(blast);
  };
  step();
  std::vector<std::string> blast;
  for (auto& entry : journal)
    if (entry.rfind("B.", 0) == 0) blast.push_back(entry);
  EXPECT_EQ(blast,
            (std::vector<std::string>{"B.awake@frame1", "B.start@frame1", "B.update@frame1"}));
}

}  // namespace
}  // namespace physics_test
