// The level's own templates as the game loads them: the rig with its cameras, shakes and
// volumes, the HUD combo, the death spawns and the enemy missiles with their explosions.
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraAim.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/Scroll.h"
#include "game/enemy/EnemyHealth.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/projectiles/GuidedMissile.h"
#include "game/projectiles/MissileDeath.h"
#include "tests/game/TemplateFiles.h"
#include "tests/game/enemy/EnemyUnitFixture.h"

namespace {
using level_testing::kFrame;

// The level's own folders, and the player's, pickups' and backdrops' that the other template
// tests check part by part.
std::vector<std::string> levelPrefabs() {
  return template_testing::templateFiles({"prefabs/rig", "prefabs/hud", "prefabs/fx",
                                          "prefabs/shots", "prefabs/pickups", "prefabs/player",
                                          "prefabs/backdrops"});
}

// What the executable has for loading the templates.
void registerForTemplates() { app::registerAllComponents(); }

class LevelPrefabTest : public level_testing::LevelTest {
 protected:
  static void SetUpTestSuite() { registerForTemplates(); }
  void TearDown() override { engine::clearSceneCaches(); }

  engine::GameObject& load(const char* path) {
    engine::LoadReport report;
    engine::GameObject* templ = engine::PrefabCache::get(path, &report);
    EXPECT_TRUE(report.ok()) << (report.ok() ? "" : report.issues()[0].text());
    if (!templ) throw std::runtime_error(path);
    return *templ;
  }
};

class LevelPrefabFileTest : public LevelPrefabTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelPrefabFileTest, LoadsWithoutProblems) {
  engine::LoadReport report;
  EXPECT_NE(engine::PrefabCache::get(GetParam(), &report), nullptr);
  for (const auto& issue : report.issues()) ADD_FAILURE() << issue.text();
}

INSTANTIATE_TEST_SUITE_P(Files, LevelPrefabFileTest, ::testing::ValuesIn(levelPrefabs()),
                         [](const auto& info) { return template_testing::testName(info.param); });

TEST_F(LevelPrefabTest, RigScrollsTowardMinusZWithTheCameraTrailingTheAimPoint) {
  engine::GameObject& rig = world.instantiate(load("prefabs/rig/LevelRig.prefab.json"));
  rig.name = "Scroll";
  spawnHeli({0, 12, 0});
  frame();
  engine::GameObject* camera = engine::find("CameraPersp");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->tag, "MainCamera");
  EXPECT_EQ(engine::findWithTag("MainCamera"), camera);
  auto* explode = camera->getComponent<ExplodeShake>();
  auto* super = camera->getComponent<SuperShake>();
  ASSERT_TRUE(explode && super);
  EXPECT_FALSE(explode->enabled());
  EXPECT_FALSE(super->enabled());
  // The camera stands behind and above the aim point, looking ahead and down.
  engine::GameObject* aim = engine::find("CameraAim");
  ASSERT_NE(aim, nullptr);
  const engine::vec3 toAim = aim->transform().position() - camera->transform().position();
  EXPECT_LT(toAim.z, 0.0f);
  EXPECT_LT(toAim.y, 0.0f);
  EXPECT_GT(engine::math::angle(camera->transform().forward(), {0, 0, -1}), 45.0f);
  EXPECT_LT(camera->transform().forward().z, 0.0f);
  // The helicopters' flight window, 18 to 60 ahead of the camera along -z, holds the rig's
  // spawn point, which stands on the flight plane.
  engine::GameObject* spawn = engine::find("PlayerSpawn");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->transform().parent(), &rig.transform());
  EXPECT_FLOAT_EQ(spawn->transform().position().y, 0.0f);
  const float ahead = camera->transform().position().z - spawn->transform().position().z;
  EXPECT_GE(ahead, 18.0f);
  EXPECT_LE(ahead, 60.0f);

  const float camZ = camera->transform().position().z;
  frames(60);
  EXPECT_NEAR(rig.transform().position().z, -10 - 10 * kFrame, 0.05f);
  EXPECT_NEAR(camera->transform().position().z, camZ - 10, 1.0f);
  // A shake pulled back by the follower.
  explode->setEnabled(true);
  frames(60);
  EXPECT_NEAR(camera->transform().position().x, 0.0f, 0.5f);
}

TEST_F(LevelPrefabTest, ActivateSlabAheadWakesUnitsAndTheDestroySlabBehindRemovesThem) {
  world.instantiate(load("prefabs/rig/LevelRig.prefab.json"));
  spawnHeli({0, 12, 0});
  auto& unitObj = world.createUnborn("Tank");
  unitObj.transform().setPosition({5, 0, -160});
  auto& state = unitObj.addComponent<UnitOnScreen>();
  unitObj.addComponent<engine::BoxCollider>().setIsTrigger(true);
  world.bringToLife(unitObj);
  frames(60);
  EXPECT_FALSE(state.visible);
  EXPECT_EQ(unitObj.tag, "Untagged");
  // The slab's near face stands 58 ahead of the rig's root: the unit, 160 ahead at the start,
  // meets it once the root has come some 102 at cruising speed.
  int frame = 0;
  for (; frame < 900 && !state.visible; ++frame) this->frame();
  ASSERT_TRUE(state.visible);
  EXPECT_NEAR(frame / 60.0f, 8.8f, 0.3f);
  frames(10);
  EXPECT_EQ(unitObj.tag, "Enemy");
  // The removal slab 40 behind the root reaches it some 100 units later.
  for (frame = 0; frame < 1200 && count("Tank") > 0; ++frame) this->frame();
  EXPECT_EQ(count("Tank"), 0);
  EXPECT_NEAR(frame / 60.0f, 9.8f, 0.3f);
}

TEST_F(LevelPrefabTest, HudComboFindsItsTextsAndBackground) {
  auto& canvas = world.createObject("HUDCanvas");
  canvas.addComponent<engine::Canvas>();
  engine::GameObject& panel =
      world.instantiate(load("prefabs/hud/Combo.prefab.json"), &canvas.transform());
  ASSERT_TRUE(Combo::i);
  engine::Transform* background = panel.transform().find("ComboBackground");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(Combo::i->backgroundGraphic.get(), &background->gameObject());
  frame();
  EXPECT_FALSE(Combo::i->enabled());
  Combo::i->setEnabled(true);
  Combo::i->setEnabled(false);
  Combo::i->setEnabled(true);
  frame();
  auto* multiplier = Combo::i->gameObject().getComponent<engine::Text>();
  auto* bonus =
      panel.transform().find("Combo/ComboBonus")->gameObject().getComponent<engine::Text>();
  EXPECT_EQ(multiplier->text, "x2");
  EXPECT_TRUE(multiplier->enabled());
  EXPECT_EQ(bonus->text, "+250");
  EXPECT_TRUE(background->gameObject().activeSelf());
}

class DeathSpawnPrefabTest : public level_testing::EnemyUnitTest {
 protected:
  static void SetUpTestSuite() { registerForTemplates(); }
  void TearDown() override { engine::clearSceneCaches(); }
};

TEST_F(DeathSpawnPrefabTest, KillLeavesAnExplosionAndAScorePopupThatFadeAndGo) {
  Unit& u = makeUnit<EnemyHealth>("Tank", 10, 1500);
  u.obj->getComponent<EnemyHealth>()->DeadSpawns = {
      engine::PrefabCache::get("prefabs/fx/EnemyExplosion.prefab.json"),
      engine::PrefabCache::get("prefabs/fx/ScorePopup.prefab.json")};
  frame();
  wake(u);
  u.obj->getComponent<EnemyHealth>()->onTriggerEnter(damager("Explosion", 20));
  frame();
  ASSERT_EQ(count("EnemyExplosion(Clone)"), 1);
  ASSERT_EQ(count("ScorePopup(Clone)"), 1);
  auto* popup = named("ScorePopup(Clone)")[0]->getComponent<engine::TextMesh>();
  EXPECT_EQ(popup->text, "1500");
  EXPECT_EQ(named("ScorePopup(Clone)")[0]->transform().position(), engine::vec3(4, 0, 30));
  frames(60);
  EXPECT_LT(popup->color.a, 0.5f);
  frames(40);
  EXPECT_EQ(count("EnemyExplosion(Clone)") + count("ScorePopup(Clone)"), 0);
}

class MissilePrefabTest : public LevelPrefabTest {};

TEST_F(MissilePrefabTest, GuidedMissileHomesOntoTheHelicopterAndLeavesItsBlast) {
  Heli& heli = spawnHeli({0, 12, 0});
  heli.gameObject().addComponent<engine::Rigidbody>().setIsKinematic(true);
  heli.gameObject().addComponent<engine::SphereCollider>().setRadius(1.5f);
  frame();
  const float full = heli.m_CurrentHealth;
  engine::GameObject& missile =
      world.instantiate(load("prefabs/shots/GuidedMissile.prefab.json"), engine::vec3(20, 12, -40),
                        engine::math::euler(0, 90, 0));
  missile.getComponent<GuidedMissile>()->Target = &heli.transform();
  missile.getComponent<MissileDeath>()->wantedTarget = &heli.transform();
  int frame = 0;
  for (; frame < 600 && count("GuidedMissile(Clone)") > 0; ++frame) this->frame();
  EXPECT_EQ(count("GuidedMissile(Clone)"), 0);
  ASSERT_EQ(count("GuidedMissileExplosion(Clone)"), 1);
  const engine::vec3 at = named("GuidedMissileExplosion(Clone)")[0]->transform().position();
  EXPECT_LT(engine::math::distance(at, heli.transform().position()), 3.0f);
  frames(5);
  // The missile's own hit and its blast both cost the helicopter.
  EXPECT_NEAR(heli.m_CurrentHealth, full - 25 - 30, 1e-3f);
  // The blast goes after its particle duration.
  frames(60);
  EXPECT_EQ(count("GuidedMissileExplosion(Clone)"), 0);
}

}  // namespace
