// Transforms, the hierarchy, references and instantiate.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Compares axis by axis with a tolerance, since rotations leave small float errors that exact
// equality would trip over.
void expectNear(const vec3& a, const vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
  World world;
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent.transform());
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(math::euler(0, 90, 0));  // +z turns toward +x
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and
  // moves to (12, 0, 0).
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  child.transform().setPosition({10, 4, 0});
  // The same chain backwards: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about y
  // leaves that alone, and halving gives (0, 2, 0).
  expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
  World world;
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  a.transform().setPosition({5, 5, 5});
  a.transform().setRotation(math::euler(0, 45, 0));
  b.transform().setPosition({1, 2, 3});
  b.transform().setParent(&a.transform());
  expectNear(b.transform().position(), {1, 2, 3});
  // Detaching keeps the world pose too, so b is back at (1, 2, 3) in its own terms. The next call
  // keeps those local numbers and lets the world position change.
  b.transform().setParent(nullptr);
  b.transform().setParent(&a.transform(), false);
  expectNear(b.transform().localPosition(), {1, 2, 3});
}

TEST(TransformTest, FindByPathSeesInactiveChildren) {
  World world;
  auto& root = world.createObject("Heli");
  auto& muzzles = world.createObject("Muzzles", &root.transform());
  auto& flash = world.createObject("PlasmaFlash", &muzzles.transform());
  // Switches off the middle of the path, so the flash is hidden through its parent and not by its
  // own setting.
  muzzles.setActive(false);
  EXPECT_EQ(root.transform().find("Muzzles/PlasmaFlash"), &flash.transform());
  EXPECT_EQ(root.transform().find("Muzzles/Nope"), nullptr);
  EXPECT_EQ(world.find("PlasmaFlash"), nullptr) << "find by name sees active objects only";
  EXPECT_EQ(world.findByPath("/Heli/Muzzles/PlasmaFlash"), &flash);
}

TEST(TransformTest, EulerRoundTripAppliesZThenXThenY) {
  // The x angle stays well away from 90 degrees, where the y and z angles could no longer be told
  // apart and the round trip would be ambiguous.
  vec3 e{30, 60, 10};
  expectNear(math::eulerAngles(math::euler(e)), e, 1e-3f);
  // A quaternion product applies its rightmost factor first: 10 about z, 30 about x, then 60 about
  // y.
  quat manual = math::angleAxis(60, math::kUp) * math::angleAxis(30, math::kRight) *
                math::angleAxis(10, math::kForward);
  // q and -q are the same rotation, so the absolute value of the dot product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(manual, math::euler(e))), 1.0f, 1e-6f);
}

struct Holder : Behaviour {
  ENGINE_COMPONENT(Holder)
  Ref<GameObject> target;
  // Refers to the type being defined, so two holders can point at each other, as h and hb do
  // below.
  Ref<Holder> peer;
  std::vector<Ref<Transform>> points;
  void describe(Fields& f) override {
    f("target", target);
    f("peer", peer);
    f("points", points);
  }
};

TEST(CloneTreeTest, ReferencesInsideTheCopyAreRemappedAndOutsideKept) {
  World world;
  auto& outside = world.createObject("Outside");
  // Source tree: Src -> Barrel; Src's holder points at Barrel, at Barrel's holder and outside.
  auto& root = world.createObject("Src");
  auto& barrel = world.createObject("Barrel", &root.transform());
  auto& h = root.addComponent<Holder>();
  auto& hb = barrel.addComponent<Holder>();
  h.target = Ref<GameObject>(&barrel);
  h.peer = Ref<Holder>(&hb);
  // One target inside the tree and one outside, so each element of the list has to be judged by
  // itself.
  h.points = {Ref<Transform>(&barrel.transform()), Ref<Transform>(&outside.transform())};
  hb.target = Ref<GameObject>(&outside);
  // Closes a loop between the two holders: the remapping has to work from parent to child and from
  // child back to parent.
  hb.peer = Ref<Holder>(&h);

  auto& copy = world.instantiate(root);
  EXPECT_EQ(copy.name, "Src(Clone)");
  auto* ch = copy.getComponent<Holder>();
  auto* copyBarrel = &copy.transform().child(0)->gameObject();
  EXPECT_EQ(ch->target.get(), copyBarrel);
  EXPECT_EQ(ch->peer.get(), copyBarrel->getComponent<Holder>());
  EXPECT_EQ(ch->points[0].get(), &copyBarrel->transform());
  EXPECT_EQ(ch->points[1].get(), &outside.transform()) << "outside references are kept";
  EXPECT_EQ(copyBarrel->getComponent<Holder>()->target.get(), &outside);
  EXPECT_EQ(copyBarrel->getComponent<Holder>()->peer.get(), ch);
  EXPECT_EQ(copyBarrel->name, "Barrel") << "only the root gets the (Clone) suffix";
}

TEST(RefTest, FailsLivenessFromEndOfFrameAndNeverDangles) {
  World world;
  auto& o = world.createObject("A");
  auto& h = o.addComponent<Holder>();
  Ref<Holder> ref(&h);
  Ref<GameObject> objRef(&o);
  world.destroy(o);
  EXPECT_TRUE(ref.alive()) << "destruction takes effect at the end of the frame";
  world.frame(0.01f);
  EXPECT_FALSE(ref.alive());
  EXPECT_FALSE(objRef);
  // An expired reference gives null, not the old address.
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(ComponentQueryTest, ByTypeOnObjectChildrenAndParents) {
  World world;
  auto& root = world.createObject("R");
  auto& mid = world.createObject("M", &root.transform());
  auto& leaf = world.createObject("L", &mid.transform());
  auto& h = leaf.addComponent<Holder>();
  EXPECT_EQ(root.getComponentInChildren<Holder>(), &h);
  // The search upwards begins with the object itself, so the leaf's own transform is found before
  // its parent's.
  EXPECT_EQ(leaf.getComponentInParent<Transform>(), &leaf.transform());
  // The leaf is not switched off itself, but an inactive parent is enough to hide its component
  // unless inactive objects are asked for.
  mid.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Holder>(), nullptr);
  EXPECT_EQ(root.getComponentInChildren<Holder>(true), &h);
  EXPECT_EQ(root.getComponentsInChildren<Holder>(true).size(), 1u);
}

}  // namespace
