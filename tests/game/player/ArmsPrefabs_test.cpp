// The armament's templates load without a problem and are wired the way the code needs them.
#include <gtest/gtest.h>

#include <string>

#include "app/EngineSetup.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/Fade.h"
#include "game/flow/GameManager.h"
#include "game/flow/PowerupManager.h"
#include "game/player/Lightnings.h"
#include "game/player/MissileCounter.h"
#include "game/player/PlayerActionButton.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/SheildHit.h"
#include "game/player/SuperScreenFlash.h"
#include "game/projectiles/HomingMissile.h"
#include "game/projectiles/ProjectileBase.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

// Loads the real template files and checks their wiring directly on the templates; only the
// helicopter test also makes a copy and runs it.
class ArmsPrefabTest : public arms_testing::ArmsTest {
 protected:
  // Runs once before the first test of the suite, because templates can only be built from
  // registered component types.
  static void SetUpTestSuite() { app::registerAllComponents(); }
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // test. One prefix may cover several files: "prefabs/shots/HomingMissile" also takes in the
  // explosion and the launch effect.
  static bool ours(const std::string& file) {
    for (const char* prefix :
         {"prefabs/shots/HomingMissile", "prefabs/shots/SpecialRocket", "prefabs/pickups/",
          "prefabs/fx/", "prefabs/hud/ActionButton", "prefabs/hud/Counter",
          "prefabs/hud/StartCanvas", "prefabs/player/Heli"})
      if (file.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Loads a template and fails the test on any reported problem in the files that ours() accepts,
  // including files pulled in by the one requested. If nothing was loaded, the failure is recorded
  // and an empty object is returned, so the caller's own checks go on without a null reference.
  engine::GameObject& load(const std::string& path) {
    engine::LoadReport report;
    engine::GameObject* root = engine::PrefabCache::get(path, &report);
    // The armament's own files; the others' are their owners' tests.
    std::string problems;
    for (const auto& issue : report.issues())
      if (ours(issue.file)) problems += issue.text() + "\n";
    // Comparing with an empty text, instead of counting, puts each problem into the failure
    // message.
    EXPECT_EQ(problems, "");
    EXPECT_NE(root, nullptr) << path;
    return root ? *root : world.createObject("missing");
  }
};

TEST_F(ArmsPrefabTest, MissilesAndRocketsCarryTheirTrailsAndExplosions) {
  for (const char* path :
       {"prefabs/shots/HomingMissile.prefab.json", "prefabs/shots/SpecialRocket.prefab.json"}) {
    SCOPED_TRACE(path);
    auto* m = load(path).getComponent<HomingMissile>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->targetTag, "Enemy");
    // The size is asserted first because ASSERT leaves the test on failure, before the index below
    // could run past the end.
    ASSERT_EQ(m->trail.size(), 1u);
    EXPECT_TRUE(m->trail[0].alive());
    ASSERT_TRUE(m->ExplosivePrefab.alive());
    ASSERT_TRUE(m->explosion.alive());
    // Two fields refer to the blast, one as an object and one as a component on it; both have to
    // lead to the same template.
    EXPECT_EQ(&m->explosion->gameObject(), m->ExplosivePrefab.get());
    auto* damage = m->ExplosivePrefab->getComponent<ProjectileBase>();
    ASSERT_NE(damage, nullptr) << "receivers read the blast's damage from its own object";
    EXPECT_NE(m->ExplosivePrefab->getComponent<engine::Collider>(), nullptr);
  }
  // The tags tell the two blasts apart, and the screen flash is required on the rocket's blast.
  EXPECT_EQ(load("prefabs/shots/HomingMissileExplosion.prefab.json").tag, "Explosion");
  auto& super = load("prefabs/shots/SpecialRocketExplosion.prefab.json");
  EXPECT_EQ(super.tag, "SuperExplosion");
  EXPECT_NE(super.getComponent<SuperScreenFlash>(), nullptr);
  // The result is not needed: load() itself reports what is wrong with the file.
  load("prefabs/shots/HomingMissileLaunch.prefab.json");
}

TEST_F(ArmsPrefabTest, EveryPickupIsATaggedTriggerWithItsBonus) {
  // Pairs each file name with the bonus it must give, so a template copied from another one with
  // its old type left in is caught.
  const std::pair<const char*, PowerupType> pickups[] = {
      {"Pickup10000", PowerupType::Add10000},       {"Pickup5k", PowerupType::Add5k},
      {"PickupMissiles", PowerupType::AddMissiles}, {"PickupAirstrike", PowerupType::AddAirstrike},
      {"PickupHealth", PowerupType::AddHealth},     {"PickupSheild", PowerupType::AddSheild},
      {"PickupElectro", PowerupType::Electro},      {"PickupEndLevel", PowerupType::EndLevel}};
  for (const auto& [name, type] : pickups) {
    SCOPED_TRACE(name);
    auto& root = load(std::string("prefabs/pickups/") + name + ".prefab.json");
    EXPECT_EQ(root.tag, "Powerup");
    auto* pickup = root.getComponent<PowerupManager>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->powerupType, type);
    EXPECT_GT(pickup->hopSpeed, 0);
    EXPECT_TRUE(pickup->particles.alive());
    auto* trigger = root.getComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
  }
}

TEST_F(ArmsPrefabTest, ActionButtonsAreWiredToTheirPartsAndAds) {
  // The number is the code that the button's ad passes on, and it also selects which flag must be
  // set.
  const std::pair<const char*, int> buttons[] = {
      {"ActionButtonMissiles", 1}, {"ActionButtonSpecial", 2}, {"ActionButtonShield", 3}};
  for (const auto& [name, code] : buttons) {
    SCOPED_TRACE(name);
    auto& root = load(std::string("prefabs/hud/") + name + ".prefab.json");
    auto* b = root.getComponent<PlayerActionButton>();
    ASSERT_NE(b, nullptr);
    // The bools add up as 0 or 1. With a sum of 1 and the next two checks, code 3 leaves only
    // isShield, which therefore needs no line of its own.
    EXPECT_EQ(b->isMissiles + b->isSuperRocket + b->isShield, 1) << "exactly one kind";
    EXPECT_EQ(b->isMissiles, code == 1);
    EXPECT_EQ(b->isSuperRocket, code == 2);
    // The reference must lead to the button on the template's own root and not to one of another
    // template.
    EXPECT_EQ(b->currentButton.get(), root.getComponent<engine::Button>());
    EXPECT_NE(root.getComponent<engine::Image>(), nullptr);
    ASSERT_TRUE(b->icon && b->count && b->ad && b->adTimer && b->adTrigger);
    EXPECT_FALSE(b->ad->activeSelf());
    EXPECT_NE(b->count->getComponent<engine::Text>(), nullptr);
    EXPECT_EQ(b->adTimer->imageType, engine::ImageType::Filled);
    ASSERT_EQ(b->adTrigger->onClick.actions.size(), 1u);
    const engine::UiAction& ad = b->adTrigger->onClick.actions[0];
    EXPECT_EQ(ad.operation, "FireRewardedAd");
    // The arguments are stored as the text of a list, so code 2 has to read "[2]".
    EXPECT_EQ(ad.args, "[" + std::to_string(code) + "]");
  }
  // The counter sits on the child named Count and is found by that name, so renaming the child in
  // the template breaks this lookup.
  EXPECT_NE(load("prefabs/hud/ActionButtonMissiles.prefab.json")
                .transform()
                .find("Count")
                ->gameObject()
                .getComponent<MissileCounter>(),
            nullptr);
}

TEST_F(ArmsPrefabTest, StartCanvasHoldsTheFadeImageThatDoesNotCatchTaps) {
  auto& root = load("prefabs/hud/StartCanvas.prefab.json");
  EXPECT_EQ(root.name, "StartCanvas");
  engine::Transform* image = root.transform().find("StartFadeImage");
  ASSERT_NE(image, nullptr);
  auto* picture = image->gameObject().getComponent<engine::Image>();
  ASSERT_NE(picture, nullptr);
  // An image that took raycasts would keep taps from reaching what lies beneath it.
  EXPECT_FALSE(picture->raycastTarget);
  EXPECT_NE(image->gameObject().getComponent<Fade>(), nullptr);
}

TEST_F(ArmsPrefabTest, EffectsAndTheOverloadTextLoad) {
  auto& emitter = load("prefabs/fx/LightningEmitter.prefab.json");
  auto* beams = emitter.getComponent<Lightnings>();
  ASSERT_NE(beams, nullptr);
  EXPECT_TRUE(beams->beamPrefab.alive());
  // Compares the whole mask with a single bit, so an additional layer fails as well. If Enemy were
  // layer 8, the mask would have to be exactly 256.
  EXPECT_EQ(beams->targetMask.value, 1 << engine::LayerMask::nameToLayer("Enemy"));
  EXPECT_NE(emitter.getComponentInChildren<engine::ParticleSystem>(true), nullptr);
  EXPECT_NE(load("prefabs/fx/LightningBeam.prefab.json").getComponent<ProjectileBase>(), nullptr);
  load("prefabs/fx/Overload.prefab.json");
  load("prefabs/fx/SheildSparks.prefab.json");
  load("prefabs/fx/SheildDamageFlash.prefab.json");
}

// Each round first checks the template's references and then lets a copy shield itself, fire once
// and disappear.
TEST_F(ArmsPrefabTest, HelicoptersCarryTheArmamentAndItWorksOnACopy) {
  for (const char* name : {"Heli1", "Heli2", "Heli3"}) {
    SCOPED_TRACE(name);
    auto& heliTemplate = load(std::string("prefabs/player/") + name + ".prefab.json");
    auto* launcher = heliTemplate.getComponent<PlayerMissiles>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->missile && launcher->fire && launcher->spawnR && launcher->spawnL);
    // Both launch points being set is not enough; they must also be two different objects.
    EXPECT_NE(launcher->spawnR.get(), launcher->spawnL.get());
    auto* special = heliTemplate.getComponent<PlayerSuperRocket>();
    ASSERT_NE(special, nullptr);
    ASSERT_EQ(special->superWeaponSpawn.size(), 1u);
    EXPECT_TRUE(special->superWeaponSpawn[0] && special->superWeapon);
    auto* aura = heliTemplate.getComponent<PlayerLightnings>();
    ASSERT_NE(aura, nullptr);
    // The aura is off in the template, so a new helicopter does not begin with its lightning
    // running.
    EXPECT_FALSE(aura->enabled());
    ASSERT_EQ(aura->lightnings.size(), 4u);
    for (const auto& emitter : aura->lightnings) {
      ASSERT_TRUE(emitter.alive());
      EXPECT_NE(emitter->getComponent<Lightnings>(), nullptr);
    }

    // The amount is static and outlives the helicopter, so it is set again in every round, before
    // the copy that fires from it exists.
    GameManager::missilesAmount = 5;
    engine::GameObject& heli = world.instantiate(heliTemplate);
    auto* shield = heli.getComponent<PlayerSheild>();
    ASSERT_NE(shield, nullptr);
    ASSERT_TRUE(shield->sheild && shield->sparks);
    auto* hit = shield->sheild->getComponent<SheildHit>();
    ASSERT_NE(hit, nullptr);
    // The copy needs a frame to run before its spawn shield is up; while the shield is up, the
    // helicopter's own capsule is switched off.
    frame();
    EXPECT_TRUE(shield->sheild->activeSelf()) << "the spawn shield";
    EXPECT_FALSE(heli.getComponent<engine::CapsuleCollider>()->enabled());
    // One frame with the launcher active must give exactly one missile and one launch effect.
    heli.getComponent<PlayerMissiles>()->Active(true);
    frame();
    EXPECT_EQ(count("HomingMissile(Clone)"), 1);
    EXPECT_EQ(count("HomingMissileLaunch(Clone)"), 1);
    // The helicopter goes first, so that nothing can fire during the wait. The 150 frames that
    // follow must clear both copies, since they are counted by name and a leftover would turn the
    // next helicopter's count of 1 into 2.
    engine::destroy(heli);
    seconds(2.5f);
    EXPECT_EQ(count("HomingMissile(Clone)"), 0);
    EXPECT_EQ(count("HomingMissileLaunch(Clone)"), 0) << "the launch effect ends by itself";
  }
}

}  // namespace
