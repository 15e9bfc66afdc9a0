// Ray casts and sphere overlaps: hits, misses, masks, triggers, order.
#include "engine/physics/Physics.h"

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace physics_test {
namespace {

// Sets up small arrangements of colliders and checks what ray casts and sphere overlaps return for
// them. The queries are static calls that take no world, so they work on whatever colliders the
// fixture's world holds at that moment. Most tests query straight after creating objects, without
// a step, and so also rely on new colliders being visible at once. The last two tests leave the
// fixture out and make their own worlds, to cover its start, its end and the case without
// colliders.
class Queries : public PhysicsFixture {
 protected:
  // Three spheres of radius 1 along +z at z = 0, 5, 10, on layers 0, 8 and 2.
  void row() {
    sphere(object("Near", vec3(0, 0, 0), Body::None), 1, false);
    GameObject& mid = object("Mid", vec3(0, 0, 5), Body::None);
    sphere(mid, 1, true);
    // The layer is set after the collider was added, so a query has to go by the object's current
    // layer.
    mid.layer = 8;
    GameObject& far = object("Far", vec3(0, 0, 10), Body::None);
    sphere(far, 1, false);
    far.layer = kIgnoreRaycastLayer;
  }
};

// One cast and its expected result. The direction may have any length, while distance is in world
// units; distance and normal are not read when hit is null.
struct RayCase {
  const char* name;
  vec3 origin, direction;
  float maxDistance;
  int mask;
  const char* hit;  // null: no hit
  float distance;
  vec3 normal;
};

class Raycast : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycast, FindsTheFirstColliderOnTheMask) {
  row();
  const RayCase& c = GetParam();
  auto hit = Physics::raycast(c.origin, c.direction, c.maxDistance, c.mask);
  if (!c.hit) {
    // The message is evaluated only when the check fails, so an empty result is never dereferenced
    // here.
    EXPECT_FALSE(hit.has_value()) << hit->collider->name();
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->name(), c.hit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-3);
  EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-3);
  // Misses have returned by now, so the case with a zero direction never reaches this normalize,
  // which would give NaN.
  const vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
  EXPECT_NEAR(glm::length(hit->point - expected), 0, 1e-3);
}

constexpr float kInf = Physics::kInfinity;
const int kAll = LayerMask::kAllLayers;
const int kDefault = LayerMask::kDefaultRaycastLayers;

// The spheres have radius 1, so distances are to a surface one unit before the centre: from z =
// -10, Near is met at z = -1 after 9 units, which a limit of 8.9 misses and 9.1 reaches. From z =
// 20 looking back, Far is met at 11 after 9 units and Mid at 6 after 14. Rays from z = 2 start
// between Near and Mid.
INSTANTIATE_TEST_SUITE_P(
    Physics, Raycast,
    ::testing::Values(
        RayCase{"FrontOfTheNearest", {0, 0, -10}, {0, 0, 1}, kInf, kDefault, "Near", 9, {0, 0, -1}},
        RayCase{"DirectionNeedNotBeUnit",
                {0, 0, -10},
                {0, 0, 7},
                kInf,
                kDefault,
                "Near",
                9,
                {0, 0, -1}},
        RayCase{"FromAbove", {0, 20, 5}, {0, -1, 0}, kInf, kDefault, "Mid", 19, {0, 1, 0}},
        RayCase{"Beside", {3, 0, -10}, {0, 0, 1}, kInf, kDefault, nullptr, 0, {}},
        RayCase{"Backwards", {0, 0, -10}, {0, 0, -1}, kInf, kDefault, nullptr, 0, {}},
        RayCase{"TooShort", {0, 0, -10}, {0, 0, 1}, 8.9f, kDefault, nullptr, 0, {}},
        RayCase{"JustLongEnough", {0, 0, -10}, {0, 0, 1}, 9.1f, kDefault, "Near", 9, {0, 0, -1}},
        RayCase{"TriggersAreHit", {0, 0, 2}, {0, 0, 1}, kInf, kDefault, "Mid", 2, {0, 0, -1}},
        RayCase{
            "MaskSkipsALayer", {0, 0, 2}, {0, 0, 1}, kInf, kDefault & ~(1 << 8), nullptr, 0, {}},
        RayCase{"MaskSkipsALayerToTheNext",
                {0, 0, 2},
                {0, 0, 1},
                kInf,
                kAll & ~(1 << 8),
                "Far",
                7,
                {0, 0, -1}},
        RayCase{"DefaultMaskIgnoresLayerTwo",
                {0, 0, 20},
                {0, 0, -1},
                kInf,
                kDefault,
                "Mid",
                14,
                {0, 0, 1}},
        RayCase{"AllLayersSeeLayerTwo", {0, 0, 20}, {0, 0, -1}, kInf, kAll, "Far", 9, {0, 0, 1}},
        RayCase{"EmptyMaskHitsNothing", {0, 0, -10}, {0, 0, 1}, kInf, 0, nullptr, 0, {}},
        RayCase{"EndlessFromFarAway",
                {0, 0, -5000},
                {0, 0, 1},
                kInf,
                kDefault,
                "Near",
                4999,
                {0, 0, -1}},
        RayCase{"ZeroDirection", {0, 0, -10}, {0, 0, 0}, kInf, kDefault, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, RaysSeeShapesAsTheyAre) {
  GameObject& b = object("Box", vec3(0), Body::None);
  // With the offset the box spans y from -1 to 3. The side ray at y = 2.5 would pass over it if
  // the centre were ignored, and the x scale of 2 moves the side faces out to x = -2 and 2.
  box(b, vec3(2, 4, 2), false).setCenter(vec3(0, 1, 0));
  b.transform().setLocalScale(vec3(2, 1, 1));
  auto side = Physics::raycast(vec3(-10, 2.5f, 0), vec3(1, 0, 0));
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->distance, 8, 1e-3);  // the scale doubles the box's width
  auto top = Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0));
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 3, 1e-3);  // centre 1 up, half height 2
  GameObject& cap = object("Capsule", vec3(20, 0, 0), Body::None);
  auto& c = cap.addComponent<CapsuleCollider>();
  c.setRadius(0.5f);
  // The height includes the round ends: 4 units along X around x = 20 end at 22. Were the caps
  // added on top, the hit would be at 22.5.
  c.setHeight(4);
  c.setDirection(CapsuleDirection::X);
  auto end = Physics::raycast(vec3(30, 0, 0), vec3(-1, 0, 0));
  ASSERT_TRUE(end);
  EXPECT_NEAR(end->point.x, 22, 1e-3);
}

TEST_F(Queries, RaysSkipWhatTakesNoPart) {
  // Off and Ghost both stand in front of Wall and are left out for different reasons: one collider
  // is disabled, the other belongs to a body with collision detection off.
  GameObject& off = ball("Off", vec3(0, 0, 0), Body::None, false);
  off.getComponent<Collider>()->setEnabled(false);
  GameObject& ghost = ball("Ghost", vec3(0, 0, 3), Body::Kinematic, false);
  ghost.getComponent<Rigidbody>()->setDetectCollisions(false);
  ball("Wall", vec3(0, 0, 6), Body::None, false);
  auto hit = Physics::raycast(vec3(0, 0, -10), vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Wall");
  // The change counts for the very next cast, with no step in between.
  ghost.getComponent<Rigidbody>()->setDetectCollisions(true);
  EXPECT_EQ(Physics::raycast(vec3(0, 0, -10), vec3(0, 0, 1))->collider->name(), "Ghost");
}

TEST_F(Queries, RaysSeeCollidersMadeAndMovedThisFrame) {
  GameObject& o = ball("New", vec3(0, 0, 5), Body::None, false);
  EXPECT_TRUE(Physics::raycast(vec3(0, 0, -10), vec3(0, 0, 1)));
  step();
  o.transform().setPosition(vec3(50, 0, 0));
  // Passes the move on to the physics side without running a frame, so the cast finds the old
  // place empty.
  Physics::syncTransforms();
  EXPECT_FALSE(Physics::raycast(vec3(0, 0, -10), vec3(0, 0, 1)));
}

TEST_F(Queries, RaysFindPartsOfDynamicBodiesByTheirOwnLayer) {
  // The body has no collider of its own; both spheres sit on child objects. A hit must name the
  // child, and the mask must be tested against the child's layer, not the body's.
  GameObject& body = object("Body", vec3(0), Body::Dynamic);
  GameObject& front = object("Front", vec3(0, 0, -1), Body::None, &body.transform());
  GameObject& back = object("Back", vec3(0, 0, 1), Body::None, &body.transform());
  sphere(front, 0.5f, false);
  sphere(back, 0.5f, false);
  front.layer = 9;
  auto first = Physics::raycast(vec3(0, 0, -10), vec3(0, 0, 1));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider->name(), "Front");
  // With layer 9 masked out the ray goes on through Front to the other part of the same body,
  // whose surface is at z = 1 - 0.5, or 10.5 units away.
  auto skip = Physics::raycast(vec3(0, 0, -10), vec3(0, 0, 1), kInf, kAll & ~(1 << 9));
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip->collider->name(), "Back");
  EXPECT_NEAR(skip->distance, 10.5f, 1e-3);
}

TEST_F(Queries, RaysHitMeshColliders) {
  GameObject& ramp = object("Ramp", vec3(0), Body::None);
  auto& m = ramp.addComponent<MeshCollider>();
  // A square rising from y = 0 at z = -5 to y = 2 at z = 5, split into two triangles whose order
  // makes the normals point up and towards -z. The ray comes down on their shared diagonal at the
  // origin, where the height is 1, so there must be no gap along that edge.
  m.setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 2, 5}, {-5, 2, 5}}, {0, 2, 1, 0, 3, 2});
  auto hit = Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1, 1e-3);
  EXPECT_GT(hit->normal.y, 0.9f);
  EXPECT_LT(hit->normal.z, 0);
}

TEST_F(Queries, OverlapSphereListsTouchingCollidersInCreationOrder) {
  // Made out of order in space; the list follows creation.
  sphere(object("C", vec3(0, 0, 3), Body::None), 0.5f, false);
  sphere(object("A", vec3(0, 0, -2), Body::Kinematic), 0.5f, true);
  box(object("B", vec3(2.2f, 0, 0), Body::None), vec3(1), false);
  sphere(object("Far", vec3(0, 0, 10), Body::None), 0.5f, false);
  GameObject& hidden = object("Hidden", vec3(0), Body::None);
  sphere(hidden, 0.1f, false);
  hidden.layer = 12;
  GameObject& dyn = object("Dyn", vec3(0, -1, 0), Body::Dynamic);
  sphere(dyn, 0.2f, false);

  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
  };
  // Measured from the origin, the nearest surfaces are Dyn at 0.8, A at 1.5, B at 1.7, C at 2.5
  // and Far at 9.5, while Hidden surrounds the origin itself. The trigger A counts like the solid
  // ones.
  EXPECT_EQ(names(Physics::overlapSphere(vec3(0), 2.8f)),
            (std::vector<std::string>{"C", "A", "B", "Hidden", "Dyn"}));
  EXPECT_EQ(names(Physics::overlapSphere(vec3(0), 2.8f, kAll & ~(1 << 12))),
            (std::vector<std::string>{"C", "A", "B", "Dyn"}));
  EXPECT_EQ(names(Physics::overlapSphere(vec3(0), 2.8f, 1 << 12)),
            (std::vector<std::string>{"Hidden"}));
  // The box's near face is at x = 1.7; C's surface at 2.5.
  EXPECT_EQ(names(Physics::overlapSphere(vec3(0), 1.6f)),
            (std::vector<std::string>{"A", "Hidden", "Dyn"}));
  EXPECT_EQ(names(Physics::overlapSphere(vec3(0), 1.8f)),
            (std::vector<std::string>{"A", "B", "Hidden", "Dyn"}));
  EXPECT_TRUE(Physics::overlapSphere(vec3(0, 50, 0), 3).empty());

  // The vector starts with seven null entries. The call must replace them and not append, or names
  // would dereference a null pointer. The small query sphere lies wholly inside Far, which still
  // counts as touching.
  std::vector<Collider*> reused(7, nullptr);
  Physics::overlapSphere(vec3(0, 0, 10), 0.1f, reused);
  EXPECT_EQ(names(reused), (std::vector<std::string>{"Far"}));
}

TEST(PhysicsWorlds, LiveAndDieWithTheirEngineWorld) {
  for (int round = 0; round < 3; ++round) {
    World world;
    // On later rounds this cast would hit the floor of the round before if anything of the old
    // world were left.
    EXPECT_FALSE(Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0)));
    GameObject& o = world.createObject("Floor");
    o.addComponent<BoxCollider>().setSize(vec3(10, 1, 10));
    auto hit = Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Floor");
    world.frame(0.02f);
    if (round == 1) {
      // The last collider leaving takes the physics world with it; a new one starts afresh.
      destroy(o);
      // The destroyed floor is expected to be gone once this frame has run, so the miss is checked
      // only after it.
      world.frame(0.02f);
      EXPECT_FALSE(Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0)));
      world.createObject("Again").addComponent<SphereCollider>();
      EXPECT_TRUE(Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0)));
    }
  }
}

// With no collider ever created, both queries must still answer, with an empty result and an empty
// list.
TEST(QueriesWithoutColliders, FindNothing) {
  World world;
  EXPECT_FALSE(Physics::raycast(vec3(0), vec3(0, -1, 0)));
  EXPECT_TRUE(Physics::overlapSphere(vec3(0), 100).empty());
}

}  // namespace
}  // namespace physics_test
