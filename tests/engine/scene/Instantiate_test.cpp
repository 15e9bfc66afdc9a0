// instantiate() through the same field declarations the loader uses: references into the
// copied tree follow the copy, references out of it stay.
#include <gtest/gtest.h>

#include "SceneTestKit.h"

namespace scenetest {
namespace {

using InstantiateTest = SceneFixture;

// The Probe fields cover each shape a reference can take here: single, in a list, in a struct and
// in a list of structs. Those aimed inside Ship must move to the copy, and those aimed at Outside
// must not.
TEST_F(InstantiateTest, RemapsReferencesInsideTheCopyAndKeepsOthers) {
  GameObject& outside = world_->createObject("Outside");
  outside.addComponent<Probe>();
  GameObject& root = world_->createObject("Ship");
  GameObject& gun = world_->createObject("Gun", &root.transform());
  GameObject& muzzle = world_->createObject("Muzzle", &gun.transform());
  auto& p = root.addComponent<Probe>();
  auto& gunProbe = gun.addComponent<Probe>();
  p.target = Ref<GameObject>(&muzzle);
  p.other = Ref<Probe>(&gunProbe);
  p.templ = Ref<GameObject>(&root);  // itself
  p.needed = Ref<GameObject>(&outside);
  p.spawners = {Ref<GameObject>(&gun), Ref<GameObject>(&outside)};
  p.wave.target = Ref<GameObject>(&muzzle);
  p.waves = {Wave{1, 1, Ref<GameObject>(&gun)}, Wave{1, 1, Ref<GameObject>(&outside)}};
  // A reference held by a child and leading out of the tree, so the rule is checked below the root
  // as well.
  gunProbe.other = outside.getComponent<Probe>();

  GameObject& copy = world_->instantiate(root);
  // The counterparts are found by their place in the copy, since their names equal those of the
  // originals.
  GameObject* copyGun = &copy.transform().find("Gun")->gameObject();
  GameObject* copyMuzzle = &copy.transform().find("Gun/Muzzle")->gameObject();
  auto* c = copy.getComponent<Probe>();
  // Guards the checks below against passing on the original component.
  ASSERT_NE(c, &p);
  EXPECT_EQ(c->target.get(), copyMuzzle);
  EXPECT_EQ(c->other.get(), copyGun->getComponent<Probe>());
  EXPECT_EQ(c->templ.get(), &copy);
  EXPECT_EQ(c->needed.get(), &outside);
  EXPECT_EQ(c->spawners[0].get(), copyGun);
  EXPECT_EQ(c->spawners[1].get(), &outside);
  EXPECT_EQ(c->wave.target.get(), copyMuzzle);
  EXPECT_EQ(c->waves[0].target.get(), copyGun);
  EXPECT_EQ(c->waves[1].target.get(), &outside);
  EXPECT_EQ(copyGun->getComponent<Probe>()->other.get(), outside.getComponent<Probe>());
  // The original is untouched.
  EXPECT_EQ(p.target.get(), &muzzle);
  // The self-reference is the easiest one to damage: remapping in place would have turned it
  // towards the copy.
  EXPECT_EQ(p.templ.get(), &root);
}

TEST_F(InstantiateTest, CopiesOfALoadedTemplateWakeParentsFirst) {
  // Drone refers to its own child Rotor by relative path and to its own file as a template, which
  // becomes a reference to itself.
  write("prefabs/Drone.prefab.json", R"({"name": "Drone", "components": [
      {"type": "LifeProbe", "label": "drone"}, {"type": "Probe", "target": {"ref": "Rotor"}, "templ": {"prefab": "prefabs/Drone.prefab.json"}}],
    "children": [{"name": "Rotor", "components": [{"type": "LifeProbe", "label": "rotor"}]}]})");
  GameObject* tmpl = PrefabCache::get("prefabs/Drone.prefab.json", &report_);
  ASSERT_NE(tmpl, nullptr) << issues();
  EXPECT_TRUE(LifeProbe::calls().empty());  // a template never lives
  GameObject& a = world_->instantiate(*tmpl);
  // The parent finishes both awake and onEnable before the child's awake runs, so a child may rely
  // on a parent that is already set up.
  EXPECT_EQ(LifeProbe::calls(), (std::vector<std::string>{"drone:awake", "drone:onEnable",
                                                          "rotor:awake", "rotor:onEnable"}));
  // A second copy of the same template shows that the first one did not redirect the template's
  // references.
  GameObject& b = world_->instantiate(*tmpl);
  // Each copy points at its own Rotor, not at the template's or the other copy's.
  EXPECT_EQ(a.getComponent<Probe>()->target.get(), &a.transform().find("Rotor")->gameObject());
  EXPECT_EQ(b.getComponent<Probe>()->target.get(), &b.transform().find("Rotor")->gameObject());
  // The template's reference to itself becomes a reference to the copy, while the template keeps
  // pointing at itself.
  EXPECT_EQ(b.getComponent<Probe>()->templ.get(), &b);
  EXPECT_EQ(tmpl->getComponent<Probe>()->templ.get(), tmpl);
  // Two copies and no third: the template's Probe is not part of the world's search.
  EXPECT_EQ(world_->findObjectsOfType<Probe>().size(), 2u);
}

}  // namespace
}  // namespace scenetest
