// Rigid bodies: gravity, landing on static ground, the switch from kinematic to dynamic, and
// the motion controls.
#include "engine/physics/Rigidbody.h"

#include "PhysicsTestKit.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

class Bodies : public PhysicsFixture {
 protected:
  // A 20 x 1 x 20 slab tagged "Ground" whose top is at y = 0.
  GameObject& ground(bool withTrigger) {
    GameObject& g = object("Ground", vec3(0, -0.5f, 0), Body::None);
    g.tag = "Ground";
    box(g, vec3(20, 1, 20), false);
    if (withTrigger) box(g, vec3(20, 1.2f, 20), true);
    return g;
  }
  GameObject& faller(const vec3& pos) {
    GameObject& o = object("Wreck", pos, Body::Dynamic);
    o.getComponent<Rigidbody>()->setUseGravity(true);
    sphere(o, 0.5f, false);
    o.addComponent<Recorder>();
    return o;
  }
  int entersFrom(const std::string& who, const std::string& other) {
    return static_cast<int>(std::count(log.begin(), log.end(), "enter " + who + "<" + other));
  }
};

TEST_F(Bodies, FallsUnderGravityAndWritesItsPoseBack) {
  GameObject& o = faller(vec3(0, 100, 0));
  step(50);  // one second
  const float dt = Time::fixedDeltaTime();
  // Bullet integrates velocity first, then position: the fall after n steps is g dt^2 n(n+1)/2.
  const float fallen = 9.81f * dt * dt * 50 * 51 / 2;
  EXPECT_NEAR(o.transform().position().y, 100 - fallen, 1e-2);
  EXPECT_NEAR(o.getComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3);
}

struct LandingCase {
  const char* name;
  bool groundTrigger;  // the ground carries a trigger volume
  bool bodyTrigger;    // the body carries a trigger beside its solid collider
};

class Landing : public Bodies, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, FallingBodyLandsOnTheGroundAndReportsTheContactOnce) {
  ground(GetParam().groundTrigger);
  GameObject& wreck = faller(vec3(0, 5, 0));
  if (GetParam().bodyTrigger) {
    GameObject& skin = object("Skin", vec3(0, 5, 0), Body::None, &wreck.transform());
    sphere(skin, 0.55f, true);
  }
  step(150);
  EXPECT_NEAR(wreck.transform().position().y, 0.5f, 0.05f);  // resting on top
  EXPECT_EQ(entersFrom("Wreck", "Ground"), 1);
  const auto stays = std::count(log.begin(), log.end(), "stay Wreck<Ground");
  EXPECT_GT(stays, 50);  // on every step after landing, asleep or not
  log.clear();
  step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "stay Wreck<Ground"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, Landing,
                         ::testing::Values(LandingCase{"OntoAGroundTrigger", true, false},
                                           LandingCase{"WithATriggerSkin", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, KinematicBodyTurnedDynamicFallsAndLands) {
  ground(false);
  GameObject& heli = object("Heli", vec3(0, 8, 0), Body::Kinematic);
  auto& rb = *heli.getComponent<Rigidbody>();
  rb.setUseGravity(true);
  rb.setDetectCollisions(false);
  GameObject& hull = object("Hull", vec3(0, 7.5f, 0), Body::None, &heli.transform());
  sphere(hull, 0.5f, false);  // a child collider: moves with the body
  step(20);
  EXPECT_FLOAT_EQ(heli.transform().position().y, 8);  // kinematic: only its Transform moves it
  heli.transform().setPosition(vec3(2, 8, 0));
  step();
  EXPECT_FLOAT_EQ(heli.transform().position().x, 2);

  rb.setIsKinematic(false);
  rb.setDetectCollisions(true);
  step(200);
  // The child's sphere rests on the ground, half a unit under the body's origin.
  EXPECT_NEAR(hull.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(heli.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(heli.transform().position().x, 2, 0.05f);
}

TEST_F(Bodies, WithoutCollisionDetectionItFallsThroughTheGround) {
  ground(false);
  GameObject& o = faller(vec3(0, 2, 0));
  o.getComponent<Rigidbody>()->setDetectCollisions(false);
  step(100);
  EXPECT_LT(o.transform().position().y, -5);
}

TEST_F(Bodies, VelocityDragForcesAndConstraints) {
  GameObject& o = faller(vec3(0));
  auto& rb = *o.getComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.setMass(2);
  rb.setVelocity(vec3(1, 0, 0));
  step(50);
  EXPECT_NEAR(o.transform().position().x, 1, 1e-3);

  rb.addForce(vec3(0, 0, 4), ForceMode::Impulse);  // 4 / 2 kg
  EXPECT_NEAR(rb.velocity().z, 2, 1e-4);
  rb.addForce(vec3(0, 0, 1), ForceMode::VelocityChange);
  EXPECT_NEAR(rb.velocity().z, 3, 1e-4);
  rb.addForce(vec3(0, 0, 100), ForceMode::Force);  // 50 m/s^2 for one step
  step();
  EXPECT_NEAR(rb.velocity().z, 4, 1e-3);
  rb.addForce(vec3(0, 0, 100), ForceMode::Acceleration);
  step();
  EXPECT_NEAR(rb.velocity().z, 6, 1e-3);

  rb.setVelocity(vec3(10, 0, 0));
  rb.setDrag(5);  // loses 10% per step
  step();
  EXPECT_NEAR(rb.velocity().x, 9, 1e-3);
  rb.setDrag(0);

  rb.setUseGravity(true);
  rb.setVelocity(vec3(0));
  rb.setConstraints(FreezePositionY);
  const float y = o.transform().position().y;
  step(20);
  EXPECT_FLOAT_EQ(o.transform().position().y, y);
  rb.setConstraints(FreezeNone);
  step(20);
  EXPECT_LT(o.transform().position().y, y - 0.1f);

  rb.setAngularVelocity(vec3(0, math::kPi, 0));
  rb.setAngularDrag(0);
  rb.setUseGravity(false);
  step(25);  // half a second: a quarter turn
  EXPECT_NEAR(o.transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(Bodies, MovingADynamicBodyByItsTransformTeleportsIt) {
  GameObject& o = faller(vec3(0, 50, 0));
  step(10);
  o.transform().setPosition(vec3(5, 80, 5));
  step();
  EXPECT_NEAR(o.transform().position().x, 5, 1e-4);
  EXPECT_GT(o.transform().position().y, 79);
}

TEST_F(Bodies, GravitySettingApplies) {
  Physics::setGravity(vec3(0, 0, 0));
  GameObject& o = faller(vec3(0, 10, 0));
  step(20);
  EXPECT_FLOAT_EQ(o.transform().position().y, 10);
  Physics::setGravity(vec3(0, -9.81f, 0));
  step(20);
  EXPECT_LT(o.transform().position().y, 10);
}

TEST_F(Bodies, KinematicBodiesIgnoreForces) {
  GameObject& o = object("K", vec3(0), Body::Kinematic);
  sphere(o, 0.5f, false);
  auto& rb = *o.getComponent<Rigidbody>();
  rb.addForce(vec3(0, 100, 0), ForceMode::Impulse);
  rb.addForce(vec3(0, 100, 0));
  step(10);
  EXPECT_EQ(o.transform().position(), vec3(0));
  EXPECT_EQ(rb.velocity(), vec3(0));
}

TEST_F(Bodies, ACopyIsABodyOfItsOwn) {
  GameObject& o = faller(vec3(0, 10, 0));
  step(5);
  GameObject& copy = instantiate(o);
  copy.transform().setPosition(vec3(10, 10, 0));
  step(5);
  EXPECT_LT(copy.transform().position().y, 10);
  EXPECT_NEAR(copy.transform().position().x, 10, 1e-4);
  EXPECT_LT(o.transform().position().y, copy.transform().position().y);  // fell for longer
}

}  // namespace
}  // namespace physics_test
