/*
 * Feeds small prefab and scene files to Validator::run and compares the issues it reports with
 * exact texts. The first test covers load problems, unset required references and names a scene
 * must contain; the second registers a custom check on a component type. Required names and checks
 * are registered on Validator itself rather than on an object, so they outlast a run and have to
 * be taken back before another test starts.
 */
#include "engine/scene/Validator.h"

#include <gtest/gtest.h>

#include "SceneTestKit.h"

namespace scenetest {
namespace {

class ValidatorTest : public SceneFixture {
 protected:
  void TearDown() override {
    Validator::clearRequiredNames();
    SceneFixture::TearDown();
  }
};

TEST_F(ValidatorTest, ReportsLoadProblemsMissingRequiredReferencesAndNames) {
  // Turret leaves "needed" unset, so the prefab is reported on its own account, and again through
  // an instance that doesn't fill it in. Gun carries a LifeProbe so that the test can tell whether
  // component code ran.
  write("prefabs/Turret.prefab.json", R"({"name": "Turret", "components": [{"type": "Probe"}],
      "children": [{"name": "Gun", "components": [{"type": "LifeProbe", "label": "gun"}]}]})");
  // One component gives two issues here: the misspelt field and the reference that was never set.
  write("prefabs/Typo.prefab.json",
        R"({"name": "Typo", "components": [{"type": "Probe", "sped": 1}]})");
  // "." satisfies the required reference, and no scene uses this prefab, so it must stay out of
  // the report.
  write("prefabs/Extra.prefab.json",
        R"({"name": "Extra", "components": [{"type": "Probe", "needed": {"ref": "."}}]})");
  write(
      "scenes/Menu.scene.json",
      R"({"objects": [{"name": "Canvas", "components": [{"type": "LifeProbe", "label": "menu"}]}]})");
  // T1 sets the reference its prefab lacks and T2 doesn't, so only T2 is reported. Holder's
  // template is the one mention of Loose, which lies outside prefabs/ and is checked because of
  // it.
  write("scenes/Game.scene.json", R"({"objects": [
      {"name": "Scroll", "components": [{"type": "Probe", "needed": {"ref": "."}}]},
      {"prefab": "prefabs/Turret.prefab.json", "name": "T1", "components": [{"type": "Probe", "needed": {"ref": "/Scroll"}}]},
      {"prefab": "prefabs/Turret.prefab.json", "name": "T2"},
      {"name": "Holder", "components": [{"type": "Probe", "templ": {"prefab": "other/Loose.prefab.json"}}]}]})");
  write("other/Loose.prefab.json", R"({"name": "Loose", "components": [{"type": "Probe"}]})");
  Validator::requireName("Game", "Scroll");
  Validator::requireName("Game", "Heli");
  // "*" asks for the name in each scene: Menu has a Canvas and passes, Game has none and is
  // reported.
  Validator::requireName("*", "Canvas");

  LoadReport report = Validator::run(
      *world_, {"scenes/Menu.scene.json", "scenes/Game.scene.json", "scenes/Gone.scene.json"});
  std::vector<std::string> texts;
  for (auto& i : report.issues()) texts.push_back(i.text());
  const char* expected[] = {
      "prefabs/Typo.prefab.json: /Typo: Probe.sped: unknown field",
      "scenes/Game.scene.json: /T2: Probe.needed: a required reference is not set",
      "scenes/Game.scene.json: /Holder: Probe.needed: a required reference is not set",
      "scenes/Game.scene.json: no object named \"Heli\", which the game looks up",
      "scenes/Game.scene.json: no object named \"Canvas\", which the game looks up",
      "scenes/Gone.scene.json: cannot open the file",
      "other/Loose.prefab.json: /Loose: Probe.needed: a required reference is not set",
      "prefabs/Turret.prefab.json: /Turret: Probe.needed: a required reference is not set",
      "prefabs/Typo.prefab.json: /Typo: Probe.needed: a required reference is not set",
  };
  for (auto* e : expected)
    EXPECT_TRUE(report.mentions(e)) << e << "\n" << ::testing::PrintToString(texts);
  EXPECT_FALSE(report.mentions("/T1: Probe.needed"));
  EXPECT_FALSE(report.mentions("/Scroll: Probe.needed"));
  EXPECT_FALSE(report.mentions("Extra"));
  EXPECT_FALSE(report.mentions("Menu.scene.json"));
  // With the nine texts found above, an equal count rules out any further issue.
  EXPECT_EQ(report.issues().size(), std::size(expected));
  EXPECT_TRUE(LifeProbe::calls().empty());  // no game code ran
  EXPECT_EQ(world_->find("Canvas"), nullptr);
}

TEST_F(ValidatorTest, ComponentChecksSeeTheirFileAndNameWhatIsWrong) {
  // A probe needs a label, and in a scene some object named "Anchor" beside it.
  Validator::addCheck(
      "Probe",
      [](Component& c, const Validator::Surroundings& around) -> std::optional<std::string> {
        if (static_cast<Probe&>(c).label.empty()) return "has no label";
        // A prefab file is also checked by itself, where no anchor can be expected. Without this
        // return Named.prefab.json would be reported too.
        if (!around.inScene) return std::nullopt;
        for (GameObject* root : around.roots)
          if (root->name == "Anchor") return std::nullopt;
        return "has no anchor in its scene";
      });
  write("prefabs/Bare.prefab.json", R"({"name": "Bare", "components": [{"type": "Probe"}]})");
  write("prefabs/Named.prefab.json",
        R"({"name": "Named", "components": [{"type": "Probe", "label": "n"}]})");
  write("scenes/Lone.scene.json", R"({"objects": [{"prefab": "prefabs/Named.prefab.json"}]})");
  write("scenes/Anchored.scene.json", R"({"objects": [{"name": "Anchor"},
      {"name": "Holder", "children": [{"prefab": "prefabs/Named.prefab.json"}]}]})");

  LoadReport report =
      Validator::run(*world_, {"scenes/Lone.scene.json", "scenes/Anchored.scene.json"});
  // TearDown clears required names but not checks, so the check goes here, before the last run.
  Validator::removeChecks("Probe");
  std::vector<std::string> texts;
  // These probes also leave "needed" unset; the filter drops those issues and keeps the ones from
  // the check.
  for (auto& i : report.issues())
    if (i.message.starts_with("has no")) texts.push_back(i.text());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "scenes/Lone.scene.json: /Named: Probe: has no anchor in its scene",
                       "prefabs/Bare.prefab.json: /Bare: Probe: has no label"}));
  EXPECT_FALSE(Validator::run(*world_, {"scenes/Lone.scene.json"}).mentions("has no"))
      << "a removed check reports nothing";
}

}  // namespace
}  // namespace scenetest
