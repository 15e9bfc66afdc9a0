/*
 * Checks the path from JSON scene and prefab files to built objects. Files are read and checked,
 * prefabs are built as templates and cached, instances take overrides on top, and references are
 * resolved against the finished tree. Problems go into a LoadReport with file, object and field,
 * and the rest of the scene is still built. Built objects stay dormant until bringToLife. The
 * hooks for rect transforms and layer names are process-wide, so a test that sets one must put it
 * back to null.
 */
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "engine/scene/JsonFields.h"

namespace scenetest {
namespace {

using SceneLoaderTest = SceneFixture;

// Sends one value of every field kind through the loader, including the alternative spellings that
// object B uses for layer, enum and colour.
TEST_F(SceneLoaderTest, ReadsEveryKindOfField) {
  write("sounds/boom.wav", "RIFF");
  write("data/levels.json", R"({"type": "LevelList", "title": "Campaign"})");
  loadScene(R"({"objects": [
    {"name": "A", "tag": "Enemy", "layer": "Water", "active": true,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Probe", "enabled": false, "flag": true, "count": 7, "speed": 2.5,
       "label": "hello", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "rot": [0, 0, 90],
       "tint": "#FF800040", "terrain": "Desert", "weights": [0.5, 1.5, 2],
       "wave": {"speed": 4, "count": 2}, "waves": [{"count": 1}, {"count": 2, "speed": 3}],
       "sound": "sounds/boom.wav", "levels": {"asset": "data/levels.json"}}]},
    {"name": "B", "layer": 9, "components": [{"type": "Probe", "terrain": 2, "tint": [0.5, 0.25, 1]}]}
  ]})");
  ASSERT_TRUE(report_.ok()) << issues();
  GameObject* a = at("/A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag, "Enemy");
  // No layer lookup is installed here, so "Water" is resolved by the built-in names. B gives its
  // layer as a plain number instead.
  EXPECT_EQ(a->layer, 4);
  EXPECT_EQ(a->transform().localPosition(), vec3(1, 2, 3));
  EXPECT_NEAR(a->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(a->transform().localScale(), vec3(2));
  auto* p = a->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->enabled());
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hello");
  EXPECT_EQ(p->v2, vec2(1, 2));
  EXPECT_EQ(p->v3, vec3(1, 2, 3));
  EXPECT_EQ(p->v4, vec4(1, 2, 3, 4));
  // Rotations are written as Euler degrees and stored as a quaternion, hence the tolerance on the
  // way back.
  EXPECT_NEAR(math::eulerAngles(p->rot).z, 90, 1e-3);
  EXPECT_NEAR(p->tint.r, 1, 1e-6);
  // "#FF800040" is red FF, green 80, blue 00 and alpha 40, so green is 128 / 255 and alpha 64 /
  // 255.
  EXPECT_NEAR(p->tint.g, 128 / 255.0, 1e-6);
  EXPECT_NEAR(p->tint.a, 64 / 255.0, 1e-6);
  EXPECT_EQ(p->terrain, Terrain::Desert);
  EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 1.5f, 2}));
  EXPECT_FLOAT_EQ(p->wave.speed, 4);
  EXPECT_EQ(p->wave.count, 2);
  ASSERT_EQ(p->waves.size(), 2u);
  EXPECT_FLOAT_EQ(p->waves[0].speed, 1);  // untouched keys keep the struct's default
  EXPECT_FLOAT_EQ(p->waves[1].speed, 3);
  ASSERT_TRUE(p->sound);
  // The sound was given as a bare path and the levels as {"asset": ...}; an asset field accepts
  // both forms.
  EXPECT_EQ(p->sound->file, "sounds/boom.wav");
  ASSERT_TRUE(p->levels);
  EXPECT_EQ(p->levels->title, "Campaign");

  auto* b = component<Probe>("/B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(at("/B")->layer, 9);
  // The number 2 counts from zero through Grass, Desert, Snow.
  EXPECT_EQ(b->terrain, Terrain::Snow);
  // Three numbers leave alpha at 1.
  EXPECT_EQ(b->tint, Color(0.5f, 0.25f, 1, 1));
}

TEST_F(SceneLoaderTest, ResolvesReferencesForwardRelativeAndByComponent) {
  // A path with a leading slash starts at the scene's roots, any other at the object that holds
  // the component. "." is that object and ".." its parent. Holder comes before Later in the file,
  // so references can be resolved only after the objects they name exist.
  loadScene(R"({"objects": [
    {"name": "Holder", "components": [{"type": "Probe",
       "target": {"ref": "/Later/Deep"}, "other": {"ref": "/Later"},
       "spawners": [{"ref": "Muzzles/Left"}, {"ref": "Muzzles/Right"}, {"ref": "."}, null],
       "wave": {"target": {"ref": "Muzzles/Right/.."}},
       "waves": [{"target": {"ref": "/Later"}}]}],
     "children": [{"name": "Muzzles", "children": [{"name": "Left"}, {"name": "Right",
       "components": [{"type": "Probe", "target": {"ref": ".."}, "templ": {"ref": "../Left"}, "other": {"ref": "/Later", "component": "Probe"}}]}]}]},
    {"name": "Later", "components": [{"type": "Probe"}], "children": [{"name": "Deep", "active": false}]}
  ]})");
  ASSERT_TRUE(report_.ok()) << issues();
  auto* p = component<Probe>("/Holder");
  EXPECT_EQ(p->target.get(), at("/Later/Deep"));  // forward, and to an inactive object
  // The reference names just the object; the Probe on it is picked because the field wants a
  // Probe.
  EXPECT_EQ(p->other.get(), component<Probe>("/Later"));
  // The null entry keeps its place in the list as an unset reference, which is why the size is
  // four and not three.
  ASSERT_EQ(p->spawners.size(), 4u);
  EXPECT_EQ(p->spawners[0].get(), at("/Holder/Muzzles/Left"));
  EXPECT_EQ(p->spawners[1].get(), at("/Holder/Muzzles/Right"));
  EXPECT_EQ(p->spawners[2].get(), at("/Holder"));
  EXPECT_FALSE(p->spawners[3].isSet());
  // "Muzzles/Right/.." goes down two levels and back up one.
  EXPECT_EQ(p->wave.target.get(), at("/Holder/Muzzles"));
  EXPECT_EQ(p->waves[0].target.get(), at("/Later"));
  auto* right = component<Probe>("/Holder/Muzzles/Right");
  // These paths start at Right, not at Holder: ".." is Muzzles and "../Left" is the sibling.
  EXPECT_EQ(right->target.get(), at("/Holder/Muzzles"));
  EXPECT_EQ(right->templ.get(), at("/Holder/Muzzles/Left"));
  EXPECT_EQ(right->other.get(), component<Probe>("/Later"));
}

TEST_F(SceneLoaderTest, TemplateReferencesPointAtCachedTemplates) {
  write("prefabs/Bullet.prefab.json",
        R"({"name": "Bullet", "components": [{"type": "Probe", "speed": 40}]})");
  // Both fields name the same file, but templ wants the object and other wants a component, so one
  // prefab reference has to serve either kind.
  loadScene(R"({"objects": [{"name": "Gun", "components": [{"type": "Probe",
      "templ": {"prefab": "prefabs/Bullet.prefab.json"}, "other": {"prefab": "prefabs/Bullet.prefab.json"}}]}]})");
  ASSERT_TRUE(report_.ok()) << issues();
  auto* gun = component<Probe>("/Gun");
  // Asks the cache again instead of loading anew. The address comparisons below hold only if the
  // scene's references point at this one cached template.
  GameObject* bullet = PrefabCache::get("prefabs/Bullet.prefab.json");
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->isTemplate());
  EXPECT_EQ(world_->find("Bullet"), nullptr);  // templates are outside every scene
  EXPECT_EQ(gun->templ.get(), bullet);
  EXPECT_EQ(gun->other.get(), bullet->getComponent<Probe>());
  EXPECT_EQ(PrefabCache::pathOf(bullet), "prefabs/Bullet.prefab.json");
  // Writing a reference to a template gives back the {"prefab": ...} form, since it has no scene
  // path.
  EXPECT_EQ(referenceToJson(bullet), Json({{"prefab", "prefabs/Bullet.prefab.json"}}));

  GameObject& shot = world_->instantiate(*bullet);
  EXPECT_EQ(shot.name, "Bullet(Clone)");
  EXPECT_FLOAT_EQ(shot.getComponent<Probe>()->speed, 40);
}

// Self refers to its own file, and Ping and Pong to each other's. References to templates may be
// circular as long as nobody instantiates the other, so a template has to be available to
// referrers before its own references are filled in.
TEST_F(SceneLoaderTest, SelfAndMutuallyReferencingTemplates) {
  write("prefabs/Self.prefab.json", R"({"name": "Self", "components": [{"type": "Probe",
      "templ": {"prefab": "prefabs/Self.prefab.json"}, "other": {"prefab": "prefabs/Ping.prefab.json"}}]})");
  write("prefabs/Ping.prefab.json", R"({"name": "Ping", "components": [{"type": "Probe",
      "templ": {"prefab": "prefabs/Pong.prefab.json"}}]})");
  write("prefabs/Pong.prefab.json", R"({"name": "Pong", "components": [{"type": "Probe",
      "templ": {"prefab": "prefabs/Ping.prefab.json"}}]})");
  loadScene(R"({"objects": [{"prefab": "prefabs/Self.prefab.json", "name": "Placed"}]})");
  ASSERT_TRUE(report_.ok()) << issues();

  GameObject* self = PrefabCache::get("prefabs/Self.prefab.json");
  GameObject* ping = PrefabCache::get("prefabs/Ping.prefab.json");
  GameObject* pong = PrefabCache::get("prefabs/Pong.prefab.json");
  // Fatal, because all three pointers are dereferenced below.
  ASSERT_TRUE(self && ping && pong);
  EXPECT_EQ(self->getComponent<Probe>()->templ.get(), self);
  EXPECT_EQ(ping->getComponent<Probe>()->templ.get(), pong);
  EXPECT_EQ(pong->getComponent<Probe>()->templ.get(), ping);

  // A placed instance and a runtime copy both refer to themselves, as instantiate remaps.
  GameObject* placed = at("/Placed");
  // The prefab's reference to its own file became a reference to the placed object.
  EXPECT_EQ(placed->getComponent<Probe>()->templ.get(), placed);
  // Ping lies outside the instance, so this reference still points at the template.
  EXPECT_EQ(placed->getComponent<Probe>()->other.get(), ping->getComponent<Probe>());
  GameObject& copy = world_->instantiate(*self);
  EXPECT_EQ(copy.getComponent<Probe>()->templ.get(), &copy);
}

TEST_F(SceneLoaderTest, InstancesOverrideTheirPrefab) {
  // Inside a prefab file an absolute path starts at the prefab's own root, so
  // "/Tank/Barrel/Muzzle" has to go on working after an instance is renamed.
  write("prefabs/Tank.prefab.json", R"({"name": "Tank", "tag": "Enemy",
    "transform": {"position": [0, 1, 0], "rotation": [0, 45, 0]},
    "components": [{"type": "Probe", "speed": 2, "count": 3, "target": {"ref": "/Tank/Barrel/Muzzle"}}],
    "children": [{"name": "Barrel", "children": [{"name": "Muzzle", "components": [{"type": "Marker", "id": 1}]}]}]})");
  // Components are merged by type, patch keys are paths below the instance's root, and the
  // children listed here are added to those of the prefab. The second instance overrides nothing
  // and serves as the control.
  loadScene(R"({"objects": [
    {"prefab": "prefabs/Tank.prefab.json", "name": "Tank 3", "tag": "Untagged", "layer": "UI",
     "transform": {"position": [10, 0, 120]},
     "components": [{"type": "Probe", "speed": 1.5, "other": {"ref": "/Plain"}}, {"type": "Marker", "id": 9}],
     "patch": {"Barrel/Muzzle": {"active": false, "components": [{"type": "Marker", "id": 5}, {"type": "Probe", "label": "added"}]}},
     "children": [{"name": "Flag", "components": [{"type": "Probe", "target": {"ref": "/Tank 3/Barrel"}}]}]},
    {"prefab": "prefabs/Tank.prefab.json"},
    {"name": "Plain", "components": [{"type": "Probe"}]}
  ]})");
  ASSERT_TRUE(report_.ok()) << issues();
  GameObject* tank = at("/Tank 3");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->tag, "Untagged");
  // "UI" is a built-in layer name with number 5.
  EXPECT_EQ(tank->layer, 5);
  EXPECT_EQ(tank->transform().localPosition(), vec3(10, 0, 120));
  EXPECT_NEAR(tank->transform().localEulerAngles().y, 45, 1e-3);  // rotation kept from the prefab
  auto* probe = tank->getComponent<Probe>();
  // The scene sets speed and says nothing of count, so speed changes from 2 to 1.5 and count stays
  // at the prefab's 3.
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->target.get(), at("/Tank 3/Barrel/Muzzle"));  // the prefab's own reference
  EXPECT_EQ(probe->other.get(), component<Probe>("/Plain"));
  // The scene's Probe entry changed the prefab's Probe and did not add a second one.
  EXPECT_EQ(tank->getComponents<Probe>().size(), 1u);
  EXPECT_EQ(tank->getComponent<Marker>()->id, 9);  // a type the root lacked is added

  // The patch did both kinds of merge here: the Marker was already present and got a new id, and
  // the Probe was missing and got added.
  GameObject* muzzle = at("/Tank 3/Barrel/Muzzle");
  EXPECT_FALSE(muzzle->activeSelf());
  EXPECT_EQ(muzzle->getComponent<Marker>()->id, 5);
  EXPECT_EQ(muzzle->getComponents<Marker>().size(), 1u);
  ASSERT_NE(muzzle->getComponent<Probe>(), nullptr);
  EXPECT_EQ(muzzle->getComponent<Probe>()->label, "added");
  // Flag was written in the scene, so its path is a scene path and has to use the instance's new
  // name.
  EXPECT_EQ(component<Probe>("/Tank 3/Flag")->target.get(), at("/Tank 3/Barrel"));

  // The other instance is untouched by the first one's overrides.
  GameObject* plainTank = at("/Tank");
  // With no name given, the instance takes the name of the prefab's root.
  ASSERT_NE(plainTank, nullptr);
  EXPECT_EQ(plainTank->tag, "Enemy");
  EXPECT_FLOAT_EQ(plainTank->getComponent<Probe>()->speed, 2);
  EXPECT_TRUE(at("/Tank/Barrel/Muzzle")->activeSelf());
  // The reference leads into this instance's own Barrel, not into that of Tank 3.
  EXPECT_EQ(plainTank->getComponent<Probe>()->target.get(), at("/Tank/Barrel/Muzzle"));
}

// Three layers stack up: Base sets speed 1 and count 1, Heavy raises speed to 5, and the scene
// sets count to 9. The outer layer wins key by key, giving 5 and 9.
TEST_F(SceneLoaderTest, PrefabsBuildOnOtherPrefabs) {
  write("prefabs/Base.prefab.json",
        R"({"name": "Base", "components": [{"type": "Probe", "speed": 1, "count": 1}],
    "children": [{"name": "Turret", "components": [{"type": "Marker", "id": 1}]}]})");
  // Base is used twice here, once as the foundation of Heavy and once as the child Escort. The
  // patch applies to the foundation alone.
  write("prefabs/Heavy.prefab.json", R"({"prefab": "prefabs/Base.prefab.json", "name": "Heavy",
    "components": [{"type": "Probe", "speed": 5}], "patch": {"Turret": {"components": [{"type": "Marker", "id": 2}]}},
    "children": [{"prefab": "prefabs/Base.prefab.json", "name": "Escort"}]})");
  loadScene(
      R"({"objects": [{"prefab": "prefabs/Heavy.prefab.json", "components": [{"type": "Probe", "count": 9}]}]})");
  ASSERT_TRUE(report_.ok()) << issues();
  auto* p = component<Probe>("/Heavy");
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 5);
  EXPECT_EQ(p->count, 9);
  EXPECT_EQ(component<Marker>("/Heavy/Turret")->id, 2);
  // Escort is a fresh instance of Base, so its Turret keeps id 1 although Heavy's own Turret now
  // has 2.
  EXPECT_EQ(component<Marker>("/Heavy/Escort/Turret")->id, 1);
}

// Unlike references, instances inside each other would never end: A holds B, which holds A. The
// loader must stop at the instance that closes the circle, report the chain, and keep what it has
// built by then.
TEST_F(SceneLoaderTest, InstanceCyclesAreReportedNotFollowed) {
  write("prefabs/A.prefab.json",
        R"({"name": "A", "children": [{"prefab": "prefabs/B.prefab.json"}]})");
  write("prefabs/B.prefab.json",
        R"({"name": "B", "children": [{"prefab": "prefabs/A.prefab.json", "name": "Inner"}]})");
  write("prefabs/Me.prefab.json",
        R"({"name": "Me", "children": [{"prefab": "prefabs/Me.prefab.json"}]})");
  loadScene(
      R"({"objects": [{"prefab": "prefabs/A.prefab.json"}, {"prefab": "prefabs/Me.prefab.json"}, {"name": "After"}]})");
  // The problem is placed at the object that closes the circle, Inner in B's file, and the chain
  // lists the files in the order they were entered.
  EXPECT_TRUE(
      report_.mentions("prefabs/B.prefab.json: /B/Inner: prefab: prefab instances form a cycle: "
                       "prefabs/A.prefab.json -> prefabs/B.prefab.json -> prefabs/A.prefab.json"))
      << issues();
  // The shortest circle is a prefab that holds itself.
  EXPECT_TRUE(report_.mentions(
      "prefab instances form a cycle: prefabs/Me.prefab.json -> prefabs/Me.prefab.json"))
      << issues();
  EXPECT_NE(at("/A/B"), nullptr);  // built up to the cycle
  EXPECT_EQ(at("/A/B/Inner"), nullptr);
  EXPECT_NE(at("/After"), nullptr);
  // As a template the same files are refused the same way.
  LoadReport templates;
  // The template still comes back, built up to the refused child, so a non-null result does not
  // mean that the file had no problems. The caller has to look at the report.
  EXPECT_NE(PrefabCache::get("prefabs/A.prefab.json", &templates), nullptr);
  EXPECT_TRUE(templates.mentions("form a cycle")) << issues();
}

// One faulty scene and the message it must produce. The cases live in kBadCases and run through
// the parameterised test below.
struct BadCase {
  // Becomes part of the test's name, so it must be unique in the table and consist of characters
  // GoogleTest accepts: letters, digits and underscores.
  const char* name;
  const char* scene;
  const char* expected;  // a fragment of one issue's text
};

// Joins the scene fixture with GoogleTest's parameter interface, so TEST_P bodies have both the
// fixture's world and GetParam().
class SceneLoaderErrors : public SceneFixture, public ::testing::WithParamInterface<BadCase> {};

// Writes the same helper files for each case, then loads that case's scene and looks for one
// fragment. Further issues are allowed, since a case may pull in Tank, whose own reference leads
// nowhere.
TEST_P(SceneLoaderErrors, NameFileObjectAndField) {
  write("prefabs/Tank.prefab.json",
        R"({"name": "Tank", "components": [{"type": "Probe", "target": {"ref": "/Elsewhere"}}],
                                        "children": [{"name": "Barrel"}]})");
  // Cut off in the middle of the object, to give the brokenPrefab case a parse error.
  write("prefabs/Broken.prefab.json", R"({"name": "Broken", )");
  write("data/wrong.json", R"({"type": "Something", "x": 1})");
  // The misspelt key is the point: the dataField case expects it to be reported as unknown.
  write("data/typo.json", R"({"type": "LevelList", "titel": "x"})");
  const BadCase& c = GetParam();
  loadScene(c.scene);
  EXPECT_TRUE(report_.mentions(c.expected)) << "wanted: " << c.expected << "\ngot:\n" << issues();
  // Whatever else the file holds is still built.
  if (std::string(c.scene).find("\"Survivor\"") != std::string::npos) {
    // SCENE puts this object after the faulty one, so finding it shows that the loader carried on.
    // The malformed and notScene cases have no such object, as no object list can be read from
    // them.
    EXPECT_NE(at("/Survivor"), nullptr);
  }
}

// Joins string literals at compile time, so the argument must be a literal itself. It may hold
// several objects separated by commas; commas inside a string literal do not split a macro
// argument.
#define SCENE(objects) "{\"objects\": [" objects ", {\"name\": \"Survivor\"}]}"
// Each fragment follows the pattern file, object path, field path, reason; where the file is left
// out, just the later parts are checked. Field paths show list indices, as in Probe.waves[0].sped.
// missingTemplate and missingTemplateWhy load the same scene, because one fault yields two issues:
// one at the field that refers to the template and one for the file itself.
const BadCase kBadCases[] = {
    {"malformed", "{\"objects\": [ {\"name\": }",
     "scenes/Test.scene.json: malformed JSON: parse error at line 1"},
    {"notScene", "{\"things\": []}",
     "scenes/Test.scene.json: a scene file is {\"objects\": [ ... ]}"},
    {"unknownType", SCENE(R"({"name": "A", "components": [{"type": "Nope"}]})"),
     "scenes/Test.scene.json: /A: components[0]: unknown component type \"Nope\""},
    {"noType", SCENE(R"({"name": "A", "components": [{"speed": 1}]})"),
     "/A: components[0]: a component needs a \"type\""},
    {"unknownField", SCENE(R"({"name": "A", "components": [{"type": "Probe", "speedy": 1}]})"),
     "scenes/Test.scene.json: /A: Probe.speedy: unknown field"},
    {"wrongKind", SCENE(R"({"name": "A", "components": [{"type": "Probe", "speed": "fast"}]})"),
     "/A: Probe.speed: expected a number, found a string"},
    {"fraction", SCENE(R"({"name": "A", "components": [{"type": "Probe", "count": 2.5}]})"),
     "/A: Probe.count: expected a whole number, found a fraction"},
    {"boolKind", SCENE(R"({"name": "A", "components": [{"type": "Probe", "flag": 1}]})"),
     "/A: Probe.flag: expected true or false, found a number"},
    {"shortVector", SCENE(R"({"name": "A", "components": [{"type": "Probe", "v3": [1, 2]}]})"),
     "/A: Probe.v3: expected [x, y, z], found a list of 2 values"},
    {"badHex", SCENE(R"({"name": "A", "components": [{"type": "Probe", "tint": "#12345"}]})"),
     "/A: Probe.tint: expected \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"enumName", SCENE(R"({"name": "A", "components": [{"type": "Probe", "terrain": "Lava"}]})"),
     "/A: Probe.terrain: \"Lava\" is not one of its values (Grass, Desert, Snow)"},
    {"enumRange", SCENE(R"({"name": "A", "components": [{"type": "Probe", "terrain": 7}]})"),
     "/A: Probe.terrain: value 7 is out of range"},
    {"listElement",
     SCENE(R"({"name": "A", "components": [{"type": "Probe", "weights": [1, "x"]}]})"),
     "/A: Probe.weights[1]: expected a number, found a string"},
    {"nestedField",
     SCENE(R"({"name": "A", "components": [{"type": "Probe", "waves": [{"sped": 1}]}]})"),
     "/A: Probe.waves[0].sped: unknown field"},
    {"missingRef",
     SCENE(R"({"name": "A", "components": [{"type": "Probe", "target": {"ref": "/Missing"}}]})"),
     "/A: Probe.target: no object at \"/Missing\""},
    {"refShape",
     SCENE(
         R"({"name": "A", "components": [{"type": "Probe", "target": {"ref": "/A", "prefab": "x"}}]})"),
     "/A: Probe.target: a reference needs exactly one of \"ref\" and \"prefab\""},
    {"refNotObject", SCENE(R"({"name": "A", "components": [{"type": "Probe", "target": "/A"}]})"),
     "/A: Probe.target: expected a reference"},
    {"refWrongType",
     SCENE(
         R"({"name": "A", "components": [{"type": "Probe", "other": {"ref": "/B"}}]}, {"name": "B"})"),
     "/A: Probe.other: \"/B\" has no"},
    {"refNamedComponent",
     SCENE(
         R"({"name": "A", "components": [{"type": "Probe", "other": {"ref": "/A", "component": "Marker"}}]})"),
     "/A: Probe.other: \"/A\" has no Marker"},
    {"refAboveRoot",
     SCENE(R"({"name": "A", "components": [{"type": "Probe", "target": {"ref": "../.."}}]})"),
     "/A: Probe.target: no object at \"../..\""},
    {"prefabRefOutside", SCENE(R"({"prefab": "prefabs/Tank.prefab.json"})"),
     "prefabs/Tank.prefab.json: /Tank: Probe.target: \"/Elsewhere\" is outside this prefab (its "
     "root is /Tank)"},
    {"missingPrefab", SCENE(R"({"prefab": "prefabs/None.prefab.json", "name": "Ghost"})"),
     "scenes/Test.scene.json: /Ghost: prefab: \"prefabs/None.prefab.json\": cannot open the file"},
    {"brokenPrefab", SCENE(R"({"prefab": "prefabs/Broken.prefab.json"})"),
     "prefab: \"prefabs/Broken.prefab.json\": malformed JSON"},
    {"missingTemplate",
     SCENE(
         R"({"name": "A", "components": [{"type": "Probe", "templ": {"prefab": "prefabs/None.prefab.json"}}]})"),
     "/A: Probe.templ: the template \"prefabs/None.prefab.json\" could not be loaded"},
    {"missingTemplateWhy",
     SCENE(
         R"({"name": "A", "components": [{"type": "Probe", "templ": {"prefab": "prefabs/None.prefab.json"}}]})"),
     "prefabs/None.prefab.json: cannot open the file"},
    {"badPatch",
     SCENE(R"({"prefab": "prefabs/Tank.prefab.json", "patch": {"Turret": {"active": false}}})"),
     "/Tank: patch: \"Turret\" is not an object of the prefab"},
    {"patchOnPlain", SCENE(R"({"name": "A", "patch": {}})"),
     "/A: patch: \"patch\" belongs to prefab instances only"},
    {"unknownKey", SCENE(R"({"name": "A", "colour": "red"})"), "/A: colour: unknown key"},
    {"unknownLayer", SCENE(R"({"name": "A", "layer": "Lava"})"),
     "/A: layer: unknown layer \"Lava\""},
    {"layerRange", SCENE(R"({"name": "A", "layer": 40})"),
     "/A: layer: expected a layer name or a number from 0 to 31"},
    {"transformKey", SCENE(R"({"name": "A", "transform": {"pos": [1, 2, 3]}})"),
     "/A: transform.pos: unknown field"},
    {"transformKind", SCENE(R"({"name": "A", "transform": {"rotation": [1, 2]}})"),
     "/A: transform.rotation: expected Euler degrees [x, y, z]"},
    {"activeKind", SCENE(R"({"name": "A", "active": "yes"})"),
     "/A: active: expected true or false"},
    {"enabledKind", SCENE(R"({"name": "A", "components": [{"type": "Probe", "enabled": 0}]})"),
     "/A: Probe.enabled: expected true or false"},
    {"childNotObject", SCENE(R"({"name": "A", "children": [3]})"),
     "/A: an object must be a JSON object"},
    {"missingAsset",
     SCENE(R"({"name": "A", "components": [{"type": "Probe", "sound": "sounds/none.wav"}]})"),
     "/A: Probe.sound: \"sounds/none.wav\": cannot open the file"},
    {"noLoader", SCENE(R"({"name": "A", "components": [{"type": "Probe", "sound": 5}]})"),
     "/A: Probe.sound: expected an asset file"},
    {"dataWrongType",
     SCENE(
         R"({"name": "A", "components": [{"type": "Probe", "levels": {"asset": "data/wrong.json"}}]})"),
     "/A: Probe.levels: \"data/wrong.json\": data/wrong.json holds a Something, the field wants a "
     "LevelList"},
    {"dataField",
     SCENE(R"({"name": "A", "components": [{"type": "Probe", "levels": "data/typo.json"}]})"),
     "/A: Probe.levels: data/typo.json: LevelList.titel: unknown field"},
    // Data names files inside the assets folder only; nothing outside it is opened.
    {"prefabOutside", SCENE(R"({"prefab": "../../etc/hostname", "name": "Ghost"})"),
     "/Ghost: prefab: \"../../etc/hostname\": refused: a path that leaves the assets folder"},
    {"prefabAbsolute", SCENE(R"({"prefab": "/etc/hostname", "name": "Ghost"})"),
     "/Ghost: prefab: \"/etc/hostname\": refused: an absolute path"},
    {"assetOutside",
     SCENE(R"({"name": "A", "components": [{"type": "Probe", "sound": "sounds/../../x.wav"}]})"),
     "/A: Probe.sound: \"sounds/../../x.wav\": refused: a path that leaves the assets folder"},
    {"templateAbsolute",
     SCENE(
         R"({"name": "A", "components": [{"type": "Probe", "templ": {"prefab": "/etc/hostname"}}]})"),
     "/etc/hostname: refused: an absolute path"},
    // Numbers a float field cannot hold are refused rather than converted.
    {"beyondFloat", SCENE(R"({"name": "A", "components": [{"type": "Probe", "speed": 1e39}]})"),
     "/A: Probe.speed: the number 1e+39 is beyond the float range"},
    {"positionBeyondFloat", SCENE(R"({"name": "A", "transform": {"position": [0, -1e39, 0]}})"),
     "/A: transform.position: the number -1e+39 is beyond the float range"},
};
#undef SCENE

// The lambda uses the case's name in place of a running index, so a failure reads .../badHex and
// can be selected with a test filter.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderErrors, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The path in the scene is relative and has no "..", so its text alone gives no reason to refuse
// it. Just the place it resolves to lies outside, and that is what the loader has to check.
TEST_F(SceneLoaderTest, ALinkInsideTheAssetsFolderThatLeadsOutOfItIsNotFollowed) {
  // A sibling of the assets root and not inside it, so the test removes it itself at the end.
  const auto outside = root_.string() + "-outside";
  std::filesystem::create_directories(outside);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // scene loads.
  std::ofstream(outside + "/Far.prefab.json") << R"({"name": "Far"})";
  // Creating the link fails if the name is taken, so nothing may be written under prefabs/ before
  // this.
  std::filesystem::create_directory_symlink(outside, root_ / "prefabs");
  loadScene(R"({"objects": [{"prefab": "prefabs/Far.prefab.json", "name": "Ghost"}]})");
  EXPECT_TRUE(report_.mentions("refused: a path that leads out of the assets folder")) << issues();
  EXPECT_EQ(at("/Far"), nullptr);
  std::filesystem::remove_all(outside);
}

// Everything that walks objects recurses once per level: deep files and deep chains of
// prefab instances are refused at load, with the rest of the scene built.
TEST_F(SceneLoaderTest, NestingPastTheLimitsIsRefused) {
  // The brackets balance, so depth is the one thing wrong with the JSON. It must be refused with a
  // message, not by running out of stack.
  loadScene("{\"objects\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}");
  EXPECT_TRUE(report_.mentions("scenes/Test.scene.json: refused: it nests deeper than 64 levels"))
      << issues();

  // Three prefabs of 25 levels each, each one's deepest object an instance of the next.
  auto chain = [](const std::string& name, const std::string& innermost) {
    // Opens 25 nested objects named C0, C1 and so on, puts the innermost text inside the last one,
    // then closes them all again. Every level adds an object and a list, so one file reaches 51
    // levels of JSON with its innermost object, below the limit of 64.
    std::string text;
    for (int i = 0; i < 25; ++i)
      text += R"({"name": ")" + name + std::to_string(i) + R"(", "children": [)";
    text += innermost;
    for (int i = 0; i < 25; ++i) text += "]}";
    return text;
  };
  // Each file passes the limit on its own. Together they give 25 + 25 + 25 objects plus Deepest,
  // 76 levels, so the depth has to be counted across prefab instances.
  write("prefabs/C.prefab.json", chain("C", R"({"name": "Deepest"})"));
  write("prefabs/B.prefab.json", chain("B", R"({"prefab": "prefabs/C.prefab.json"})"));
  write("prefabs/A.prefab.json", chain("A", R"({"prefab": "prefabs/B.prefab.json"})"));
  // A fresh report, so the issues of the first load are not mixed with those of the second.
  report_ = LoadReport();
  loadScene(R"({"objects": [{"prefab": "prefabs/A.prefab.json"}, {"name": "After"}]})");
  EXPECT_TRUE(report_.mentions("objects nest deeper than 64 levels")) << issues();
  // The upper part of the chain stays, and the next root is still built.
  EXPECT_NE(at("/A0"), nullptr);
  EXPECT_NE(at("/After"), nullptr);
}

// A scene file that cannot be opened gives a false result, while a scene with faulty objects is
// built as far as possible. The caller can tell the two apart without reading the report.
TEST_F(SceneLoaderTest, UnreadableSceneIsNotBuilt) {
  EXPECT_FALSE(SceneLoader::build(*world_, "scenes/Nowhere.scene.json", report_));
  EXPECT_TRUE(report_.mentions("scenes/Nowhere.scene.json: cannot open the file"));
}

// A stand-in for the UI module's rect transform: its rect keys are its fields.
class TestRect : public Transform {
 public:
  vec2 anchorMin{0}, sizeDelta{100, 100};
  // Copies the object as a TestRect, rect fields included; a copy made as a plain Transform would
  // lose them.
  std::unique_ptr<Component> clone() const override { return std::make_unique<TestRect>(*this); }
  // The keys allowed under "rect" are the names given here, which is why "sizes" is reported as
  // unknown further down.
  void describe(Fields& f) override {
    f("anchorMin", anchorMin);
    f("sizeDelta", sizeDelta);
  }
};

TEST_F(SceneLoaderTest, RectTransformsComeFromTheUiHook) {
  // No factory is installed yet, so the rect is reported and the object is still built without it.
  loadScene(R"({"objects": [{"name": "Panel", "rect": {"anchorMin": [0.5, 0.5]}}]})");
  EXPECT_TRUE(report_.mentions("/Panel: rect: rect transforms are not available")) << issues();
  EXPECT_NE(at("/Panel"), nullptr);

  report_ = LoadReport();
  // Each call must make a new transform, because the object takes ownership of it.
  setRectTransformFactory([] { return std::make_unique<TestRect>(); });
  write("prefabs/Button.prefab.json", R"({"name": "Button", "rect": {"sizeDelta": [200, 60]}})");
  // Button's instance overrides anchorMin alone. World has a key the rect does not know, Plain
  // combines an empty rect with a transform, and NotRect has neither.
  loadScene(R"({"objects": [{"name": "Canvas", "rect": {"anchorMin": [0.5, 0.25]},
    "children": [{"prefab": "prefabs/Button.prefab.json", "rect": {"anchorMin": [1, 1]}}]},
    {"name": "World", "rect": {"sizes": 1}}, {"name": "Plain", "rect": {}, "transform": {"position": [1, 0, 0]}},
    {"name": "NotRect", "children": [{"name": "X"}]}]})");
  // The built objects already have their transforms, so the hook can go before the checks. That
  // way a failing fatal check cannot leave it set for later tests.
  setRectTransformFactory(nullptr);
  auto* canvas = dynamic_cast<TestRect*>(&at("/Canvas")->transform());
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->anchorMin, vec2(0.5f, 0.25f));
  auto* button = dynamic_cast<TestRect*>(&at("/Canvas/Button")->transform());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->anchorMin, vec2(1, 1));
  // Taken from the prefab's rect, since the instance gave no sizeDelta.
  EXPECT_EQ(button->sizeDelta, vec2(200, 60));
  EXPECT_TRUE(report_.mentions("/World: rect.sizes: unknown field")) << issues();
  // World's unknown key is the sole issue, so an empty rect beside a transform is accepted.
  EXPECT_EQ(report_.issues().size(), 1u) << issues();
}

TEST_F(SceneLoaderTest, LayerNamesComeFromTheLookupHook) {
  // Without a hook the built-in names are known and "Player" is not.
  EXPECT_EQ(layerFromName("Ignore Raycast"), 2);
  EXPECT_EQ(layerFromName("Player"), std::nullopt);
  // The hook returns nullopt for names it does not know, which keeps an unknown name apart from
  // layer 0.
  setLayerLookup([](std::string_view n) -> std::optional<int> {
    if (n == "Player") return 8;
    return std::nullopt;
  });
  loadScene(R"({"objects": [{"name": "Heli", "layer": "Player"}]})");
  // Cleared before the checks, as the hook is shared by the whole process.
  setLayerLookup(nullptr);
  EXPECT_TRUE(report_.ok()) << issues();
  EXPECT_EQ(at("/Heli")->layer, 8);
}

// Building and living are separate steps. Objects exist with their fields set after build, but no
// lifecycle call has run, so the caller can finish the whole tree before any component code sees
// it.
TEST_F(SceneLoaderTest, BuiltObjectsWaitForLife) {
  write("scenes/Test.scene.json",
        R"({"objects": [{"name": "A", "components": [{"type": "LifeProbe", "label": "a"}],
      "children": [{"name": "B", "components": [{"type": "LifeProbe", "label": "b"}]}]}]})");
  auto roots = SceneLoader::build(*world_, "scenes/Test.scene.json", report_);
  // Fatal, since the roots are dereferenced below.
  ASSERT_TRUE(roots);
  EXPECT_TRUE(LifeProbe::calls().empty());
  EXPECT_EQ(world_->find("A"), nullptr);  // not findable until it lives
  // Given the root, it wakes the whole tree below it: A runs awake and onEnable before B starts,
  // so children find their parent ready.
  world_->bringToLife(*roots->at(0));
  EXPECT_EQ(LifeProbe::calls(),
            (std::vector<std::string>{"a:awake", "a:onEnable", "b:awake", "b:onEnable"}));
  // Bringing the root to life made the child findable by name as well.
  EXPECT_EQ(world_->find("B"), at("/A/B"));
}

}  // namespace
}  // namespace scenetest
