// The campaign's four maps as they ship: each can be won, holds every kind of enemy, looks unlike
// the others and asks more than the one before; the scenes chain to the ending; the missile of
// the launch site can fail the mission without the rig ever stopping at its target.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "app/EngineSetup.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "game/camera/Scroll.h"
#include "game/enemy/EnemyHealthBase.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/enemy/f_EnemyHealth.h"
#include "game/flow/LaunchCountdown.h"
#include "game/flow/LevelFinishedManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSelectionSO.h"
#include "game/flow/RocketLaunch.h"
#include "game/flow/StageClearTrigger.h"

namespace {

using engine::vec3;
using Json = nlohmann::json;

// Reads the shipped maps as data and checks the numbers, names and links that make up the
// campaign, without playing any of them. The index k ties the tests together: kScenes[k] gives
// both the level list that map(k) loads and the scene file that scene() parses. The tests on maps
// walk the prefab's own objects through child() and kinds(), while the last one reads raw JSON and
// builds no scene. Renaming an object in a map therefore breaks these checks just as changing a
// value does.
const char* const kScenes[] = {"Heli", "Heli2", "Heli3", "Heli4"};
// Compared with the keys of kinds(), so the spelling must match the instance names once trailing
// digits are gone. BOSS is left out because the first three maps must not have one.
const char* const kEveryKind[] = {"GunTurret",    "RotaryGun", "MissileLauncher", "Tank",
                                  "Truck",        "Gunship",   "FighterJet",      "Bomber",
                                  "HeavyGunship", "Drone",     "PlasmaTower"};

class CampaignMaps : public ::testing::Test {
 protected:
  // Runs once for the suite. The hasLoader check keeps the audio loader from being added again
  // when something earlier in the same process has already done it.
  static void SetUpTestSuite() {
    app::registerAllComponents();
    if (!engine::AssetRegistry::hasLoader(typeid(engine::AudioClip)))
      engine::AssetRegistry::addLoader<engine::AudioClip>(&engine::AudioClip::load);
  }
  CampaignMaps() { engine::ProcessState::reset(); }
  void TearDown() override { engine::clearSceneCaches(); }

  // The map that a scene's level manager builds: the one entry of its level list.
  engine::GameObject& map(int k) {
    // For k = 1 this loads data/campaign/Heli2.json. A failed load or a list without exactly one
    // entry throws, which GoogleTest reports as a failure of the running test. The result is the
    // list's own prefab, with no instance made, so tests should only read it.
    std::string error;
    auto list = engine::AssetRegistry::load<LevelSelectionSO>(
        std::string("data/campaign/") + kScenes[k] + ".json", error);
    if (!list || list->levelPrefabs.size() != 1) throw std::runtime_error(error);
    return *list->levelPrefabs[0].get();
  }
  // A file that cannot be opened gives the parser empty input, and it then throws instead of
  // returning an empty scene.
  static Json scene(const std::string& name) {
    std::ifstream in(engine::assetPath("scenes/" + name + ".scene.json"));
    return Json::parse(in);
  }
  // A missing path gives null rather than an error, so a test can also assert that something is
  // absent, as the boss map does with Volumes/MapEnd.
  static engine::GameObject* child(engine::GameObject& o, const char* path) {
    engine::Transform* t = o.transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Units by the template they were made from: the instance names carry the kind.
  static std::map<std::string, int> kinds(engine::GameObject& level) {
    std::map<std::string, int> out;
    for (auto* u : level.getComponentsInChildren<UnitOnScreen>(true)) {
      std::string name = u->gameObject().name;
      // "Tank12" and "Tank3" both count as "Tank". The cast matters because std::isdigit is
      // undefined for negative char values, and the empty check stops a name made of digits alone
      // from running past its start.
      while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
        name.pop_back();
      out[name] += 1;
    }
    return out;
  }

  engine::World world;
};

TEST_F(CampaignMaps, EveryMapHoldsEveryKindAndEachAsksMoreThanTheOneBefore) {
  // Baselines carried from map to map. Starting at 0, they ask of the first map only that it has
  // some units, speed and length; later maps must be strictly above the one before, so equal
  // values fail.
  int units = 0;
  float speed = 0, length = 0;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(kScenes[k]);
    engine::GameObject& level = map(k);
    const auto found = kinds(level);
    for (const char* kind : kEveryKind) EXPECT_GT(found.count(kind), 0u) << kind;
    // count() on a std::map is 0 or 1, so this tests presence, not how many there are.
    EXPECT_EQ(found.count("BOSS"), k == 3 ? 1u : 0u) << "the boss guards the last map only";

    int total = 0;
    // Sums units of all names, the boss and kinds outside kEveryKind included.
    for (const auto& [kind, n] : found) total += n;
    EXPECT_GT(total, units);
    units = total;
    engine::GameObject* rig = child(level, "Scroll");
    ASSERT_NE(rig, nullptr);
    EXPECT_GT(rig->getComponent<Scroll>()->forwardSpeed, speed);
    speed = rig->getComponent<Scroll>()->forwardSpeed;
    // The z at which the rig halts serves as the map's length.
    EXPECT_GT(rig->getComponent<ScrollStop>()->Zpos, length);
    length = rig->getComponent<ScrollStop>()->Zpos;
  }
}

TEST_F(CampaignMaps, EachMapLooksUnlikeTheOthers) {
  // Sets drop exact duplicates, so a size of 4 at the end means that no two maps share a value.
  // Colours go in as tuples because a set needs an ordering; alpha is not compared.
  std::set<std::tuple<float, float, float>> fogs, grounds;
  std::set<int> styles;
  for (int k = 0; k < 4; ++k) {
    engine::GameObject& level = map(k);
    auto* look = level.getComponent<LevelManager>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->isFogEnabled);
    fogs.insert({look->fogColor.r, look->fogColor.g, look->fogColor.b});
    styles.insert(static_cast<int>(look->levelType));
    // The first child under Terrain stands for the ground, and its material's colour is what gets
    // compared.
    auto* ground = child(level, "Terrain")
                       ->transform()
                       .child(0)
                       ->gameObject()
                       .getComponent<engine::Renderer>();
    ASSERT_NE(ground, nullptr);
    const engine::Color c = ground->material()->color();
    grounds.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(fogs.size(), 4u);
  EXPECT_EQ(grounds.size(), 4u);
  EXPECT_EQ(styles.size(), 4u);
}

TEST_F(CampaignMaps, TheFirstThreeEndAtAFinishLineAcrossTheFlightBandBeforeTheHalt) {
  // Stops before the fourth map, whose finish comes from its boss instead of a placed MapEnd.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(kScenes[k]);
    engine::GameObject& level = map(k);
    engine::GameObject* end = child(level, "Volumes/MapEnd");
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end->getComponent<LevelFinishedManager>(), nullptr);
    EXPECT_NE(end->getComponent<StageClearTrigger>(), nullptr);
    auto* box = end->getComponent<engine::BoxCollider>();
    ASSERT_TRUE(box && box->isTrigger());
    // The helicopter rides 8 ahead of the rig and keeps within 30 of the centre line.
    EXPECT_GE(box->size().x / 2, 30);
    // The map runs towards negative z while Zpos counts up, hence the minus sign. With a Zpos of
    // 100 the line must have a z above -108, or the rig would halt before the helicopter got
    // there.
    EXPECT_LT(-end->transform().position().z,
              child(level, "Scroll")->getComponent<ScrollStop>()->Zpos + 8);
    // The box must span y = 0, the height of flight. A centre at 4 with a height of 10 passes (4 <
    // 5); a centre at 6 does not.
    EXPECT_LT(std::abs(end->transform().position().y), box->size().y / 2);
  }
}

TEST_F(CampaignMaps, TheLastBossLeavesTheFinishBehindWhenItFalls) {
  engine::GameObject& level = map(3);
  engine::GameObject* boss = child(level, "Enemies/BOSS");
  ASSERT_NE(boss, nullptr);
  bool gate = false;
  // Empty entries in the list are skipped. A spawn counts as the finish only if it carries both
  // components that MapEnd has on the other maps.
  for (const auto& spawn : boss->getComponent<f_EnemyHealth>()->DeadSpawns) {
    if (!spawn) continue;
    if (spawn->getComponent<StageClearTrigger>() && spawn->getComponent<LevelFinishedManager>()) {
      gate = true;
      // Wherever the boss goes down, the helicopter fighting it stands inside.
      EXPECT_GE(spawn->getComponent<engine::BoxCollider>()->size().x, 200);
    }
  }
  // Without this flag, a boss that leaves no finish at all would pass, since the size check inside
  // the loop would never run.
  EXPECT_TRUE(gate);
  EXPECT_EQ(child(level, "Volumes/MapEnd"), nullptr) << "no finish line before the fight";
}

TEST_F(CampaignMaps, TheLaunchSiteMissileClimbsIntoItsTargetHighAboveTheCamera) {
  engine::GameObject& level = map(1);
  auto* rocket = level.getComponentInChildren<RocketLaunch>(true);
  ASSERT_NE(rocket, nullptr);
  EXPECT_FALSE(rocket->enabled()) << "it waits for its countdown";
  auto* countdown = rocket->gameObject().getComponent<LaunchCountdown>();
  ASSERT_NE(countdown, nullptr);
  // The countdown must hold the rocket on its own object, because that reference is what it
  // enables when time runs out.
  EXPECT_EQ(countdown->rocket.get(), rocket);
  EXPECT_NE(rocket->gameObject().getComponent<EnemyHealthBase>(), nullptr) << "it can be shot down";

  engine::GameObject* target = child(level, "LaunchSite/RocketTarget");
  ASSERT_NE(target, nullptr);
  // RocketLaunch fails the mission on contact with this tag and ignores "Enemy", so another tag
  // here could let the missile arrive without effect.
  EXPECT_EQ(target->tag, "BossFight");
  // The rocket flies along its own forward axis, so that axis has to point up. A y above 0.99
  // allows a tilt of about 8 degrees at most.
  const vec3 from = rocket->transform().position(), up = rocket->transform().forward();
  EXPECT_GT(up.y, 0.99f);
  const vec3 to = target->transform().position();
  // Equal x and z put the target straight above the rocket, so a vertical climb meets it.
  EXPECT_NEAR(to.x, from.x, 0.01f);
  EXPECT_NEAR(to.z, from.z, 0.01f);
  // The rig's camera rides 28 above the flight plane; the target is out of its reach.
  const auto* box = target->getComponent<engine::BoxCollider>();
  // Compares the lower edge of the target with the camera height plus a margin of 5. A centre at
  // 50 with a height of 20 has its edge at 40, which clears 33.
  EXPECT_GT(to.y - box->size().y / 2, 28 + 5);
}

TEST_F(CampaignMaps, TheScenesChainFromMapOneToTheEnding) {
  const char* next[] = {"Heli2", "Heli3", "Heli4", "Ending"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(kScenes[k]);
    std::string nextScene, levelList;
    // Declared inside the loop, so a scene cannot pass on something found in the scene before it.
    bool scoreLabel = false, failedScreen = false;
    const Json file = scene(kScenes[k]);
    // The const operator[] of the JSON library inserts nothing, so "objects" must exist; optional
    // keys go through value() with a default. Only top-level objects are searched here, plus the
    // direct children of HUDCanvas below.
    for (const Json& o : file["objects"]) {
      for (const Json& c : o.value("components", Json::array())) {
        if (c["type"] == "WinManager") nextScene = c.value("NextScene", "");
        if (c["type"] == "GameManager") levelList = c["LevelSelectionSO"]["asset"];
      }
      if (o.value("prefab", "") == "prefabs/campaign/MissionFailedCanvas.prefab.json")
        failedScreen = true;
      if (o.value("name", "") == "HUDCanvas")
        for (const Json& c : o["children"]) scoreLabel |= c.value("name", "") == "ScoreCount";
    }
    EXPECT_EQ(nextScene, next[k]);
    EXPECT_EQ(levelList, std::string("data/campaign/") + kScenes[k] + ".json");
    EXPECT_TRUE(scoreLabel);
    EXPECT_TRUE(failedScreen);
  }
  std::ifstream in(engine::assetPath("build.json"));
  const Json build = Json::parse(in)["scenes"];
  // Stops the test before the indexing below if the list is too short. Menu and Game are checked
  // by position, while the campaign scenes may stand anywhere in the list.
  ASSERT_GE(build.size(), 2u);
  EXPECT_EQ(build[0], "scenes/Menu.scene.json");
  EXPECT_EQ(build[1], "scenes/Game.scene.json");
  for (const char* name : {"Main", "Heli", "Heli2", "Heli3", "Heli4", "Cutscene", "Ending"})
    EXPECT_NE(std::find(build.begin(), build.end(), std::string("scenes/") + name + ".scene.json"),
              build.end())
        << name;
}

}  // namespace
