// The trigger contract: which pairs report, enter then stay, who hears it, and what callbacks
// may do to the objects involved.
#include "engine/physics/Collider.h"

#include "PhysicsTestKit.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using Steps = std::vector<std::vector<std::string>>;

// Body::None means a collider without a rigid body, which counts as static. The trigger flags
// belong to the colliders, and reports says whether the pair is heard at all.
struct PairCase {
  const char* name;
  Body bodyA;
  bool triggerA;
  Body bodyB;
  bool triggerB;
  bool reports;
};

class TriggerPairs : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

// Two overlapping spheres, A then B, for three steps.
TEST_P(TriggerPairs, EnterOnceThenStayOnEveryStep) {
  const PairCase& c = GetParam();
  ball("A", vec3(0), c.bodyA, c.triggerA);
  ball("B", vec3(0.6f, 0, 0), c.bodyB, c.triggerB);
  // A braced list is evaluated from left to right, so these are three steps in order.
  Steps steps = {stepLog(), stepLog(), stepLog()};
  if (c.reports) {
    // In a log entry the name before the sign is the listener and the one after it is the object
    // whose collider it met.
    EXPECT_EQ(steps[0], (std::vector<std::string>{"enter A<B", "enter B<A"}));
    EXPECT_EQ(steps[1], (std::vector<std::string>{"stay A<B", "stay B<A"}));
    EXPECT_EQ(steps[2], (std::vector<std::string>{"stay A<B", "stay B<A"}));
  } else {
    // Three empty logs: a pair that does not qualify stays silent on the later steps too, not just
    // on the first.
    EXPECT_EQ(steps, Steps(3));
  }
}

// Every row follows one rule: a pair reports if at least one side is a trigger and at least one
// side has a rigid body. Two static colliders fail the second half, and two solid ones the first.
INSTANTIATE_TEST_SUITE_P(
    Contract, TriggerPairs,
    ::testing::Values(
        PairCase{"KinematicTriggerStaticSolid", Body::Kinematic, true, Body::None, false, true},
        PairCase{"StaticTriggerKinematicSolid", Body::None, true, Body::Kinematic, false, true},
        PairCase{"KinematicTriggerKinematicTrigger", Body::Kinematic, true, Body::Kinematic, true,
                 true},
        PairCase{"KinematicTriggerKinematicSolid", Body::Kinematic, true, Body::Kinematic, false,
                 true},
        PairCase{"StaticTriggerDynamicSolid", Body::None, true, Body::Dynamic, false, true},
        PairCase{"DynamicTriggerStaticSolid", Body::Dynamic, true, Body::None, false, true},
        PairCase{"StaticTriggerStaticTrigger", Body::None, true, Body::None, true, false},
        PairCase{"StaticTriggerStaticSolid", Body::None, true, Body::None, false, false},
        PairCase{"KinematicSolidKinematicSolid", Body::Kinematic, false, Body::Kinematic, false,
                 false},
        PairCase{"KinematicSolidStaticSolid", Body::Kinematic, false, Body::None, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using TriggerContract = PhysicsFixture;

// Balls here have radius 0.5, so two of them overlap while their centres are less than 1 apart.
// The jump from -0.5 to 0.4 keeps the overlap and is a stay. At 5 the pair ends and is forgotten,
// so coming back to 0.2 is an enter.
TEST_F(TriggerContract, OverlapThatEndsAndBeginsAgainEntersAgain) {
  GameObject& mover = ball("M", vec3(-5, 0, 0), Body::Kinematic, true);
  ball("S", vec3(0), Body::None, false);
  EXPECT_TRUE(stepLog().empty());
  mover.transform().setPosition(vec3(-0.5f, 0, 0));
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter M<S", "enter S<M"}));
  mover.transform().setPosition(vec3(0.4f, 0, 0));
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"stay M<S", "stay S<M"}));
  mover.transform().setPosition(vec3(5, 0, 0));
  EXPECT_TRUE(stepLog().empty());
  mover.transform().setPosition(vec3(0.2f, 0, 0));
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter M<S", "enter S<M"}));
}

TEST_F(TriggerContract, EntersOfAStepComeBeforeItsStays) {
  ball("T", vec3(0), Body::Kinematic, true);
  ball("A", vec3(0.5f, 0, 0), Body::None, false);
  GameObject& late = ball("B", vec3(8, 0, 0), Body::None, false);
  step();
  late.transform().setPosition(vec3(-0.5f, 0, 0));
  Physics::syncTransforms();
  // Drops the enters of the first step. The raw log is read below because order is the point; the
  // lists expected from stepLog are alphabetical and would not show who heard first.
  log.clear();
  step();
  // T and A met a step earlier, yet their stay comes after the new pair's enter.
  EXPECT_EQ(log, (std::vector<std::string>{"enter T<B", "enter B<T", "stay T<A", "stay A<T"}));
}

// One contact makes three reports: the collider's own object hears it, and so does the object with
// the rigid body that the collider belongs to. Wall hears only of Part, the object that holds the
// collider.
TEST_F(TriggerContract, RigidBodyObjectHearsItsChildCollidersToo) {
  GameObject& parent = object("Body", vec3(0), Body::Kinematic);
  parent.addComponent<Recorder>();
  GameObject& child = object("Part", vec3(0, 0, 1), Body::None, &parent.transform());
  sphere(child, 0.5f, true);
  child.addComponent<Recorder>();
  ball("Wall", vec3(0, 0, 1.5f), Body::None, false);
  EXPECT_EQ(stepLog(),
            (std::vector<std::string>{"enter Body<Wall", "enter Part<Wall", "enter Wall<Part"}));
  // The child collider moves with the body.
  parent.transform().setPosition(vec3(0, 0, 10));
  // The child went along to z = 11, far from the wall at 1.5.
  EXPECT_TRUE(stepLog().empty());
}

// Nothing moves in this test. Part lies inside Volume from the start, and only its parent changes:
// under a kinematic body the pair qualifies, and without a parent it is static against static
// again. Body has no Recorder, so its share of the reports does not appear in the log.
TEST_F(TriggerContract, ReparentedColliderMovesWithItsNewBody) {
  ball("Volume", vec3(0), Body::None, true, 2.0f);
  GameObject& part = object("Part", vec3(1, 0, 0), Body::None);
  sphere(part, 0.5f, false);
  part.addComponent<Recorder>();
  EXPECT_TRUE(stepLog().empty());  // static beside static
  GameObject& body = object("Body", vec3(1, 0, 0), Body::Kinematic);
  part.transform().setParent(&body.transform());
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter Part<Volume", "enter Volume<Part"}));
  part.transform().setParent(nullptr);
  EXPECT_TRUE(stepLog().empty());
}

TEST_F(TriggerContract, StaticTriggerMadeAroundASleepingBodyStillMeetsIt) {
  GameObject& ground = object("Ground", vec3(0, -0.5f, 0), Body::None);
  // The box is 1 high and centred at -0.5, so its top is at 0 and the rock of radius 0.5 already
  // rests on it.
  box(ground, vec3(20, 1, 20), false);
  GameObject& rock = ball("Rock", vec3(0, 0.5f, 0), Body::Dynamic, false);
  rock.getComponent<Rigidbody>()->setUseGravity(true);
  step(200);  // long enough to fall asleep
  // Neither side moves now, and the rock is no longer being simulated, so the meeting has to be
  // found from the new trigger alone. Skipping pairs whose body sleeps would lose it.
  ball("Pickup", vec3(0, 0.5f, 0), Body::None, true);
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter Pickup<Rock", "enter Rock<Pickup"}));
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"stay Pickup<Rock", "stay Rock<Pickup"}));
}

// A trigger and a solid 0.2 apart under a kinematic body would meet the rule for reporting; they
// are silent only because both belong to the same body.
TEST_F(TriggerContract, CollidersOfOneBodyNeverReportEachOther) {
  GameObject& body = object("Body", vec3(0), Body::Kinematic);
  sphere(body, 0.5f, true);
  body.addComponent<Recorder>();
  GameObject& part = object("Part", vec3(0.2f, 0, 0), Body::None, &body.transform());
  sphere(part, 0.5f, false);
  part.addComponent<Recorder>();
  EXPECT_TRUE(stepLog().empty());
}

// T's box reaches from -1 to 1 and overlaps Slab, L and R. These three collider pairs are heard
// from both sides, which makes six reports. Body hears once for each of its two parts, which makes
// eight. Reporting per contact point would give more, and merging by body would give fewer.
TEST_F(TriggerContract, OneReportPerColliderPairPerStep) {
  // Boxes meet with several contact points; a dynamic body's two solid parts are two pairs.
  GameObject& t = object("T", vec3(0), Body::Kinematic);
  box(t, vec3(2), true);
  t.addComponent<Recorder>();
  GameObject& slab = object("Slab", vec3(0, 0.9f, 0), Body::None);
  box(slab, vec3(3, 0.5f, 3), false);
  slab.addComponent<Recorder>();
  GameObject& body = object("Body", vec3(0, -1, 0), Body::Dynamic);
  GameObject& left = object("L", vec3(-0.5f, -1, 0), Body::None, &body.transform());
  GameObject& right = object("R", vec3(0.5f, -1, 0), Body::None, &body.transform());
  box(left, vec3(0.6f), false);
  box(right, vec3(0.6f), false);
  left.addComponent<Recorder>();
  right.addComponent<Recorder>();
  body.addComponent<Recorder>();
  EXPECT_EQ(stepLog(),
            (std::vector<std::string>{"enter Body<T", "enter Body<T", "enter L<T", "enter R<T",
                                      "enter Slab<T", "enter T<L", "enter T<R", "enter T<Slab"}));
  EXPECT_EQ(stepLog(),
            (std::vector<std::string>{"stay Body<T", "stay Body<T", "stay L<T", "stay R<T",
                                      "stay Slab<T", "stay T<L", "stay T<R", "stay T<Slab"}));
}

TEST_F(TriggerContract, BoxCornersAreSharpEnoughToMeetOnTime) {
  GameObject& b = object("Box", vec3(0), Body::None);
  box(b, vec3(2), false);
  b.addComponent<Recorder>();
  // The box has side 2, so its corner is at (1, 1, 1) and this is the direction straight out of
  // it.
  const vec3 diagonal = glm::normalize(vec3(1));
  // 1 cm inside the sphere's reach of the corner: Bullet's default rounding would miss it.
  GameObject& s = ball("S", vec3(1) + diagonal * 0.49f, Body::Kinematic, true);
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter Box<S", "enter S<Box"}));
  // Now the centre is 2 cm beyond the radius of 0.5. With the case above, this pins the corner
  // from both sides: neither rounded off nor padded out.
  s.transform().setPosition(vec3(1) + diagonal * 0.52f);
  EXPECT_TRUE(stepLog().empty());
}

TEST_F(TriggerContract, OnlyActiveEnabledBehavioursHearIt) {
  GameObject& a = ball("A", vec3(0), Body::Kinematic, true);
  ball("B", vec3(0.5f, 0, 0), Body::None, false);
  // Only the listener is switched off, not A's collider, so the pair still exists and B goes on
  // hearing it.
  a.getComponent<Recorder>()->setEnabled(false);
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter B<A"}));
  a.getComponent<Recorder>()->setEnabled(true);
  // A gets a stay without ever having had an enter: enter or stay is decided by the pair's
  // history, not by what each listener has heard. A behaviour enabled late cannot count on seeing
  // an enter first.
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"stay A<B", "stay B<A"}));
}

// What happens to a reported pair when one side goes away between steps.
struct GoneCase {
  const char* name;
  std::function<void(GameObject&)> remove;
  std::function<void(GameObject&)> restore;  // null: gone for good
};

// Each case takes S away after the pair has been reported once, then brings it back where that is
// possible. Coming back has to be an enter, so the pair's history must not outlive the absence.
class ColliderGone : public PhysicsFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ColliderGone, StopsReportingAtOnceAndEntersAgainWhenBack) {
  ball("T", vec3(0), Body::Kinematic, true);
  GameObject& s = ball("S", vec3(0.5f, 0, 0), Body::None, false);
  step();
  GetParam().remove(s);
  EXPECT_TRUE(stepLog().empty());
  // A second silent step catches a report that would arrive one step late.
  EXPECT_TRUE(stepLog().empty());
  // An empty std::function tests as false, so the cases that are gone for good end here.
  if (!GetParam().restore) return;
  GetParam().restore(s);
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter S<T", "enter T<S"}));
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"stay S<T", "stay T<S"}));
}

INSTANTIATE_TEST_SUITE_P(
    Contract, ColliderGone,
    ::testing::Values(
        GoneCase{"Disabled", [](GameObject& o) { o.getComponent<Collider>()->setEnabled(false); },
                 [](GameObject& o) { o.getComponent<Collider>()->setEnabled(true); }},
        GoneCase{"Deactivated", [](GameObject& o) { o.setActive(false); },
                 [](GameObject& o) { o.setActive(true); }},
        GoneCase{"ParentDeactivated",
                 [](GameObject& o) {
                   // S itself is not switched off; it goes inactive through its new parent. The
                   // restore step finds that parent again through S's transform, as P is local to
                   // this function.
                   GameObject& p = World::get().createObject("P");
                   o.transform().setParent(&p.transform());
                   p.setActive(false);
                 },
                 [](GameObject& o) { o.transform().parent()->gameObject().setActive(true); }},
        GoneCase{"Destroyed", [](GameObject& o) { destroy(o); }, nullptr},
        GoneCase{"ColliderDestroyed", [](GameObject& o) { destroy(*o.getComponent<Collider>()); },
                 nullptr},
        GoneCase{"ParentDestroyed",
                 [](GameObject& o) {
                   // Only the parent is destroyed by name, and its children must go with it,
                   // colliders included.
                   GameObject& p = World::get().createObject("P");
                   o.transform().setParent(&p.transform());
                   destroy(p);
                 },
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContract, ColliderEnabledInsideAVolumeEntersOnTheNextStep) {
  ball("Volume", vec3(0), Body::None, true, 3.0f);
  GameObject& inside = ball("In", vec3(1, 0, 0), Body::Kinematic, false);
  inside.getComponent<Collider>()->setEnabled(false);
  EXPECT_TRUE(stepLog().empty());
  // In does not move and has been inside the volume all along, so enabling the collider is enough
  // to start the pair.
  inside.getComponent<Collider>()->setEnabled(true);
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter In<Volume", "enter Volume<In"}));
}

TEST_F(TriggerContract, DestroyedInACallbackStopsAtOnceAndDiesAtTheEndOfTheFrame) {
  GameObject& t = ball("T", vec3(0), Body::Kinematic, true);
  GameObject& a = ball("A", vec3(0.5f, 0, 0), Body::None, false);
  GameObject& b = ball("B", vec3(-0.5f, 0, 0), Body::None, false);
  // A weak handle, because the plain reference b may not be used once the object has died.
  Ref<GameObject> bRef(b);
  // A hears first (created before B); it destroys B and T's report of B must not follow.
  a.getComponent<Recorder>()->react = [&](Recorder&, Collider&, bool) {
    // The callback runs again on the stay of the next step, when B is gone; the check keeps it
    // from touching a dead object.
    if (bRef.alive()) destroy(*bRef);
  };
  log.clear();
  step();
  // T's contacts with A and B began in the same step. Once B is destroyed, neither half of its
  // pair may still be delivered, even though both were due.
  EXPECT_EQ(log, (std::vector<std::string>{"enter T<A", "enter A<T"}));
  EXPECT_FALSE(bRef.alive());
  EXPECT_TRUE(t.isAlive());
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"stay A<T", "stay T<A"}));
}

TEST_F(TriggerContract, AShotDestroyedByWhatItHitStillHearsThatContact) {
  GameObject& wall = ball("Wall", vec3(0), Body::None, true);
  GameObject& shot = ball("Shot", vec3(0.5f, 0, 0), Body::Kinematic, true);
  // The wall was created first, so it hears first, and removes the shot.
  wall.getComponent<Recorder>()->react = [&](Recorder&, Collider& other, bool) {
    // This runs in the middle of the pair's delivery: the wall has heard, the shot has not.
    // Destroying only marks the object, so it can still receive its own half. A projectile relies
    // on this to react to what it hit.
    destroy(other.gameObject());
  };
  log.clear();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Wall<Shot", "enter Shot<Wall"}));
  EXPECT_TRUE(stepLog().empty()) << "later steps no longer see the destroyed shot";
  (void)shot;
}

TEST_F(TriggerContract, DisablingTheOtherColliderInACallbackCutsThePairShort) {
  GameObject& t = ball("T", vec3(0), Body::Kinematic, true);
  GameObject& a = ball("A", vec3(0.5f, 0, 0), Body::None, false);
  t.getComponent<Recorder>()->react = [](Recorder&, Collider& other, bool) {
    other.setEnabled(false);
  };
  log.clear();
  step();
  // Disabling differs from destroying: the second half of the pair is dropped at once, so A never
  // hears of T.
  EXPECT_EQ(log, (std::vector<std::string>{"enter T<A"}));
  EXPECT_TRUE(stepLog().empty());
  a.getComponent<Collider>()->setEnabled(true);
  // The hook has to go before the next step, or T would disable A again during the enter and the
  // second report would be missing.
  t.getComponent<Recorder>()->react = nullptr;
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter A<T", "enter T<A"}));
}

TEST_F(TriggerContract, ObjectsCreatedInACallbackReportFromTheNextStep) {
  GameObject& t = ball("T", vec3(0), Body::Kinematic, true);
  ball("A", vec3(0.5f, 0, 0), Body::None, false);
  int made = 0;
  t.getComponent<Recorder>()->react = [&](Recorder&, Collider&, bool enter) {
    // The counter goes up only on an enter, because the test of enter comes first. It limits the
    // hook to one new object; otherwise T's enter with New would make another one in the next
    // step.
    if (!enter || made++) return;
    ball("New", vec3(0, 0.5f, 0), Body::None, false);
  };
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter A<T", "enter T<A"}));
  // New overlaps A as well, but both are static and solid, so only its pair with T is reported.
  EXPECT_EQ(stepLog(),
            (std::vector<std::string>{"enter New<T", "enter T<New", "stay A<T", "stay T<A"}));
}

TEST_F(TriggerContract, DestroyingEverythingInsideACallbackIsSafe) {
  GameObject& t = ball("T", vec3(0), Body::Kinematic, true);
  ball("A", vec3(0.5f, 0, 0), Body::None, false);
  // The hook destroys both objects whose contact is being delivered, its own owner included, and
  // then still uses one of them. Destroyed objects must therefore stay in memory until the
  // callbacks have returned.
  t.getComponent<Recorder>()->react = [&](Recorder&, Collider& other, bool) {
    for (auto& o : World::get().objects())
      if (o) destroy(*o);
    other.gameObject().setActive(false);
  };
  step();
  // A further step would run into any pair or body left over from the destroyed objects.
  step();
  // The ray passes straight through the place where T was, so no result means its collider has
  // left the physics world too.
  EXPECT_EQ(Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0)), std::nullopt);
}

TEST_F(TriggerContract, TriggerReportsIgnoreLayers) {
  GameObject& a = ball("A", vec3(0), Body::Kinematic, true);
  GameObject& b = ball("B", vec3(0.5f, 0, 0), Body::None, false);
  // The two layers differ, and one is meant to hide objects from raycasts. Neither may have a say
  // in which triggers meet.
  a.layer = kIgnoreRaycastLayer;
  b.layer = 31;
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter A<B", "enter B<A"}));
}

TEST_F(TriggerContract, SwitchingATriggerToSolidAtRunTimeStopsItsStaticReports) {
  GameObject& k = ball("K", vec3(0), Body::Kinematic, true);
  ball("S", vec3(0.5f, 0, 0), Body::None, false);
  step();
  // A kinematic solid against a static solid is a silent pair, so this change alone ends the
  // reports although the overlap remains.
  k.getComponent<Collider>()->setIsTrigger(false);
  EXPECT_TRUE(stepLog().empty());
  k.getComponent<Collider>()->setIsTrigger(true);
  // The pair was forgotten while K was solid, so switching back gives an enter, not a stay.
  EXPECT_EQ(stepLog(), (std::vector<std::string>{"enter K<S", "enter S<K"}));
}

}  // namespace
}  // namespace physics_test
