// What the data check (--validate) says about air-war units that the data would defeat: a
// plasma ray with no line to show it, a following aircraft with no roam point around it, a
// drone that cannot wake or hurt, and a boss rocket with nothing to show at launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "engine/scene/Validator.h"
#include "tests/engine/scene/SceneTestKit.h"

namespace enemy_testing {
namespace {

class AirUnitDataRules : public scenetest::SceneFixture {
 protected:
  static void SetUpTestSuite() { app::registerAllComponents(); }

  // The issues that the air-war rules raised (the load's own problems left out).
  std::vector<std::string> ruleIssues(const std::vector<std::string>& scenes) {
    engine::LoadReport report = engine::Validator::run(*world_, scenes);
    std::vector<std::string> out;
    for (const auto& issue : report.issues())
      for (const char* type :
           {": PlasmaRay: ", ": FlyingEnemyMovement: ", ": Drone: ", ": BossRocket: "})
        if (issue.text().find(type) != std::string::npos) out.push_back(issue.text());
    return out;
  }
};

TEST_F(AirUnitDataRules, NamesWhatIsMissingAndWhere) {
  write("prefabs/Emplacement.prefab.json", R"({"name": "Emplacement", "children": [
      {"name": "Ray", "components": [{"type": "PlasmaRay"}]},
      {"name": "Lit", "components": [{"type": "LineRenderer"}, {"type": "PlasmaRay"}]}]})");
  // A following aircraft's own template is exempt: the level or scene around it brings the
  // roam point. Facing aircraft need none.
  write("prefabs/Follower.prefab.json", R"({"name": "Follower",
      "components": [{"type": "FlyingEnemyMovement", "isFollowing": true}]})");
  write("prefabs/Level.prefab.json", R"({"name": "Level", "children": [
      {"prefab": "prefabs/Follower.prefab.json"},
      {"name": "Facer", "components": [{"type": "FlyingEnemyMovement"}]}]})");
  write("prefabs/RoamedLevel.prefab.json", R"({"name": "RoamedLevel", "children": [
      {"prefab": "prefabs/Follower.prefab.json"},
      {"name": "Roam", "children": [{"name": "Point", "components": [{"type": "EnemyAircraftRoamPoint"}]}]}]})");
  write("scenes/Open.scene.json", R"({"objects": [{"prefab": "prefabs/Follower.prefab.json"}]})");
  write("scenes/Roamed.scene.json", R"({"objects": [{"prefab": "prefabs/Follower.prefab.json"},
      {"name": "Roam", "components": [{"type": "EnemyAircraftRoamPoint"}]}]})");
  write("prefabs/Drones.prefab.json", R"({"name": "Drones", "children": [
      {"name": "Sleepless", "tag": "Drone", "components": [{"type": "Drone"}]},
      {"name": "Untagged", "components": [{"type": "Drone"}, {"type": "UnitOnScreen"}]},
      {"name": "Good", "tag": "Drone", "components": [{"type": "Drone"}, {"type": "UnitOnScreen"}]}]})");
  write("prefabs/Rockets.prefab.json", R"({"name": "Rockets", "children": [
      {"name": "Bare", "components": [{"type": "BossRocket"}]},
      {"name": "Shown", "components": [{"type": "BossRocket"}],
       "children": [{"name": "Look", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]}]})");

  const std::vector<std::string> expected = {
      "scenes/Open.scene.json: /Follower: FlyingEnemyMovement: follows a wander marker, but the "
      "scene has no EnemyAircraftRoamPoint",
      "prefabs/Drones.prefab.json: /Drones/Sleepless: Drone: has no UnitOnScreen to wake it",
      "prefabs/Drones.prefab.json: /Drones/Untagged: Drone: sits on an object not tagged "
      "\"Drone\", so the helicopter takes no damage from it",
      "prefabs/Emplacement.prefab.json: /Emplacement/Ray: PlasmaRay: has no LineRenderer on its "
      "own object to show the ray",
      "prefabs/Level.prefab.json: /Level/Follower: FlyingEnemyMovement: follows a wander marker, "
      "but the template has no EnemyAircraftRoamPoint",
      "prefabs/Rockets.prefab.json: /Rockets/Bare: BossRocket: has no renderer on its first child "
      "to show at launch",
  };
  EXPECT_EQ(ruleIssues({"scenes/Open.scene.json", "scenes/Roamed.scene.json"}), expected);
}

}  // namespace
}  // namespace enemy_testing
