// The air-war templates as the game loads them: the jet whose body the shield cannot stop, the
// drone, the plasma tower's ray, and the boss, flown through a fight in a small level: its
// warning, its rockets and guns, its end with the wreck and the way home, and a boss stripped
// of its rockets and guns that still fights.
#include <gtest/gtest.h>

#include <string>

#include "app/EngineSetup.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "game/enemy/AutoAim.h"
#include "game/enemy/BossRocket.h"
#include "game/enemy/Drone.h"
#include "game/enemy/EnemyAircraftRoamPoint.h"
#include "game/enemy/FlyingEnemyMovement.h"
#include "game/enemy/Turret.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/enemy/f_EnemyHealth.h"
#include "game/flow/PowerupManager.h"
#include "game/projectiles/PlasmaRay.h"
#include "game/projectiles/SimpleBullet.h"
#include "tests/game/enemy/LevelFixture.h"

namespace level_testing {
namespace {

using engine::vec3;

// The tests built directly on this fixture inspect the cached template itself, with no instance in
// the world and no frames run. What they read is therefore the data as loaded, before any
// component has had a chance to change it.
class AirTemplates : public LevelTest {
 protected:
  // googletest runs this once per suite, and BossFightTest inherits it, so it can run twice in one
  // process. The component types must be registered before the first load() or the templates could
  // not be built.
  static void SetUpTestSuite() {
    app::registerAllComponents();
    // The loader registry outlives a suite, so the second run finds the loader in place and skips
    // adding it again.
    if (!engine::AssetRegistry::hasLoader(typeid(engine::AudioClip)))
      engine::AssetRegistry::addLoader<engine::AudioClip>(&engine::AudioClip::load);
  }
  // Clearing after each test makes the next one load afresh, so a reference from load() must not
  // be kept beyond its test.
  void TearDown() override { engine::clearSceneCaches(); }

  // Each load issue becomes a non-fatal failure, so one run lists them all. A missing root has to
  // throw: the function returns a reference, and googletest's fatal assertions need a void
  // function. The uncaught exception then fails the test that asked.
  static engine::GameObject& load(const std::string& name) {
    engine::LoadReport report;
    engine::GameObject* root =
        engine::PrefabCache::get("prefabs/enemies/" + name + ".prefab.json", &report);
    for (const auto& issue : report.issues()) ADD_FAILURE() << issue.text();
    if (!root) throw std::runtime_error("cannot load " + name);
    return *root;
  }
  // Gives null when the path leads nowhere, so callers check the result before using it.
  static engine::GameObject* child(engine::GameObject& o, const char* path) {
    engine::Transform* t = o.transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(AirTemplates, TheJetsBodyIsAPlaneThatKeepsItsTagWhenTheUnitWakes) {
  engine::GameObject& jet = load("FighterJet");
  EXPECT_FALSE(jet.getComponent<FlyingEnemyMovement>()->isFollowing);
  engine::GameObject* hull = child(jet, "Hull");
  ASSERT_NE(hull, nullptr);
  EXPECT_EQ(hull->tag, "Plane");
  EXPECT_TRUE(hull->getComponent<engine::BoxCollider>()->isTrigger());
  // A body of its own: its contacts reach the shield, not the unit's health.
  ASSERT_NE(hull->getComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(hull->getComponent<engine::Rigidbody>()->isKinematic());

  engine::GameObject& bomber = load("Bomber");
  EXPECT_FALSE(bomber.getComponent<FlyingEnemyMovement>()->isFollowing);
  // Walks every collider in the bomber, not just its root, because the tag that matters sits on
  // the part that is hit, as with the jet's hull.
  for (auto* part : bomber.getComponentsInChildren<engine::Collider>(true))
    EXPECT_NE(part->gameObject().tag, "Plane") << "only one of the aircraft is a plane";
  EXPECT_TRUE(load("HeavyGunship").getComponent<FlyingEnemyMovement>()->isFollowing);
}

TEST_F(AirTemplates, TheDroneDivesAtThePlayerAndLeavesItsTrailAndABlast) {
  engine::GameObject& drone = load("Drone");
  EXPECT_EQ(drone.tag, "Drone");
  EXPECT_NE(drone.getComponent<UnitOnScreen>(), nullptr);
  auto* d = drone.getComponent<Drone>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->targetTag, "Player");
  EXPECT_GT(d->Damage, 1);
  // The division is between integers and gives 87. Four hits just below that cost under 348, which
  // leaves a helicopter with 350 health alive.
  EXPECT_LT(d->Damage, 350 / 4) << "four drones must not end a full helicopter";
  EXPECT_GT(d->Speed, 10) << "faster than the scroll, or it never catches the helicopter";
  ASSERT_EQ(d->trail.size(), 1u);
  ASSERT_TRUE(d->trail[0].alive());
  EXPECT_GT(d->trail[0]->duration, 0);
  auto* ribbon = d->trail[0]->gameObject().getComponent<engine::TrailRenderer>();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_LE(ribbon->time, d->trail[0]->duration) << "the ribbon fades before its object goes";
  ASSERT_TRUE(d->ExplosivePrefab.alive());
  EXPECT_EQ(d->ExplosivePrefab->tag, "Untagged") << "the drone's own Damage is its whole sting";
  auto* sphere = drone.getComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
}

TEST_F(AirTemplates, ThePlasmaTowerShowsItsRayOnALineFromItsAimingHead) {
  engine::GameObject& tower = load("PlasmaTower");
  auto rays = tower.getComponentsInChildren<PlasmaRay>(true);
  ASSERT_EQ(rays.size(), 1u);
  engine::GameObject& emitter = rays[0]->gameObject();
  auto* line = emitter.getComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->enabled()) << "nothing shows before the first shot";
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_TRUE(line->useWorldSpace);
  EXPECT_GT(line->startWidth, line->endWidth);
  EXPECT_GT(rays[0]->range, 25) << "from the ground it reaches the flight plane";
  ASSERT_NE(emitter.transform().parent(), nullptr);
  EXPECT_NE(emitter.transform().parent()->gameObject().getComponent<AutoAim>(), nullptr);
}

TEST_F(AirTemplates, TheBossCarriesSeveralAimedGunsAndRocketsThatBelongToIt) {
  engine::GameObject& boss = load("Boss");
  EXPECT_EQ(boss.name, "BOSS");
  EXPECT_TRUE(boss.getComponent<FlyingEnemyMovement>()->isFollowing);
  auto* health = boss.getComponent<f_EnemyHealth>();
  ASSERT_NE(health, nullptr);
  EXPECT_GE(health->maxHealth(), 2000);
  auto* bar = child(boss, "HealthCanvas");
  ASSERT_NE(bar, nullptr);

  auto aimers = boss.getComponentsInChildren<AutoAim>(true);
  EXPECT_GE(aimers.size(), 3u);
  auto* turret = boss.getComponent<Turret>();
  ASSERT_NE(turret, nullptr);
  // A spawn point must be the direct child of an aiming gun. One hung deeper or beside the gun
  // fails here even if it looks right in the scene.
  for (const auto& spawn : turret->Spawners) {
    ASSERT_TRUE(spawn.alive());
    ASSERT_NE(spawn->parent(), nullptr);
    EXPECT_NE(spawn->parent()->gameObject().getComponent<AutoAim>(), nullptr)
        << spawn->gameObject().name << " leaves from an aimed gun";
  }

  auto rockets = boss.getComponentsInChildren<BossRocket>(true);
  EXPECT_GE(rockets.size(), 4u);
  auto* box = boss.getComponent<engine::BoxCollider>();
  for (auto* r : rockets) {
    // Compares addresses: the reference must resolve to this boss's own component, not merely to
    // something of the same type.
    EXPECT_EQ(r->mainVehicle.get(), boss.getComponent<UnitOnScreen>());
    ASSERT_TRUE(r->aim.alive());
    // Launched from outside its boss, so it never flies out through it.
    const vec3 local = boss.transform().inverseTransformPoint(r->aim->position()) - box->center();
    // In the boss's own space, each axis gives the distance from the box centre minus half the box
    // size, and the largest of the three counts. A muzzle at x 4.5 on a box 6 wide gives 4.5 - 3 =
    // 1.5 and passes, even with the other two axes negative, since being outside along one axis is
    // enough.
    EXPECT_GT(
        std::max({std::abs(local.x) - box->size().x / 2, std::abs(local.y) - box->size().y / 2,
                  std::abs(local.z) - box->size().z / 2}),
        1.0f)
        << r->gameObject().name;
    EXPECT_GT(r->startDelay, 1) << "the helicopter gets a moment before the first rocket";
    EXPECT_EQ(r->gameObject().tag, "Bullet");
    ASSERT_NE(r->gameObject().getComponent<ProjectileBase>(), nullptr);
    EXPECT_GT(r->gameObject().getComponent<ProjectileBase>()->Damage, 1);
  }
}

// A small level around the boss: ground 25 below the flight plane, a roam point ahead of the
// camera, and a helicopter 40 units in front of the boss that cannot be worn down.
class BossFightTest : public AirTemplates {
 protected:
  void SetUp() override {
    makeCamera().transform().setPosition({0, 34, 70});
    makeCombo();
    gm = &makeLevelManager();
    auto& ground = world.createObject("Ground");
    ground.tag = "Ground";
    // The box is 2 high and centred at -26, so its top lies at -25, the ground height the landing
    // checks below rely on.
    ground.transform().setPosition({0, -26, 0});
    ground.addComponent<engine::BoxCollider>().setSize({200, 2, 200});
    // Created unborn so that its position and component are both in place before it comes to life.
    auto& roam = world.createUnborn("RoamPoint");
    roam.transform().setPosition({0, 0, -10});
    roam.addComponent<EnemyAircraftRoamPoint>();
    world.bringToLife(roam);
    heli = &spawnHeli({0, 0, 40});
    heli->m_MaxHealth = 1e9f;
    // Kinematic and without gravity, the helicopter stays where it was put while still taking part
    // in trigger contacts.
    auto& body = heli->gameObject().addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& hull = heli->gameObject().addComponent<engine::SphereCollider>();
    hull.setRadius(1.1f);
    hull.setIsTrigger(true);
  }

  // An instantiated copy gets "(Clone)" after its name. Without the renaming, count("BOSS") would
  // be 0 from the start, and the checks that the boss is gone would prove nothing.
  engine::GameObject& boss() {
    engine::GameObject& b = world.instantiate(load("Boss"), vec3(0), engine::math::kIdentity);
    b.name = "BOSS";  // as the level places it, not a copy
    return b;
  }
  // Two frames let the components start before the activation handler is called directly, and
  // eight more let the new tag arrive. The assertion in here only leaves this helper; the calling
  // test carries on after a failure.
  void wake(engine::GameObject& b) {
    frames(2);
    b.getComponent<UnitOnScreen>()->onTriggerEnter(volume("Activate", {0, 50, 0}));
    frames(8);
    ASSERT_EQ(b.tag, "Enemy");
  }
  // Takes all that is left of its health in one shot.
  void finish(engine::GameObject& b) {
    // How the boss ends depends on the value given to setEndDraw, so tests set it before calling
    // this: with 5 it blows up in the air, with 1 it falls as a wreck first.
    b.getComponent<f_EnemyHealth>()->onTriggerEnter(damager("PlayerProjectile", 1e7f));
  }
  engine::GameObject* spawned(const char* name) {
    auto all = named(name);
    return all.empty() ? nullptr : all[0];
  }

  GameManager* gm = nullptr;
  Heli* heli = nullptr;
};

TEST_F(BossFightTest, WokenItWarnsOnceThenFiresItsRocketsAndGunsAtTheHelicopter) {
  engine::GameObject& b = boss();
  wake(b);
  EXPECT_TRUE(gm->notifications[0]->activeInHierarchy()) << "the boss warning";
  const size_t rockets = b.getComponentsInChildren<BossRocket>().size();
  frames(60);
  for (auto* r : b.getComponentsInChildren<BossRocket>()) EXPECT_FALSE(r->hasLaunched);
  // The loop above passes on an empty list, so the count confirms that the rockets are still there
  // and merely waiting.
  ASSERT_EQ(b.getComponentsInChildren<BossRocket>().size(), rockets);
  int bullets = 0;
  for (int k = 0; k < 60 * 20; ++k) {
    frame();
    // Keeps the highest number seen in any one frame, because bullets come and go and the last
    // frame may hold none.
    bullets = std::max(bullets, static_cast<int>(world.findObjectsOfType<SimpleBullet>().size()));
  }
  // Every rocket has flown by now and is gone, at the helicopter or at the end of its flight.
  EXPECT_TRUE(b.getComponentsInChildren<BossRocket>().empty());
  EXPECT_GT(bullets, 0) << "the aimed guns fire";
  EXPECT_LT(heli->m_CurrentHealth, heli->MaxHealth());
}

TEST_F(BossFightTest, ItsEndLeavesAWreckOnTheGroundTheLevelEndPickupAndALandingPad) {
  engine::GameObject& b = boss();
  b.getComponent<f_EnemyHealth>()->setEndDraw(5);  // goes up in the air at once
  wake(b);
  frames(60);
  // Taken before the kill, since the boss object no longer exists when the pad's place is compared
  // with it.
  const vec3 at = b.transform().position();
  finish(b);
  frames(2);
  EXPECT_EQ(count("BOSS"), 0);
  EXPECT_GE(GameManager::score, 25000);
  ASSERT_NE(spawned("BossExplosion(Clone)"), nullptr);
  engine::GameObject* wreck = spawned("BossWreck(Clone)");
  ASSERT_NE(wreck, nullptr);
  engine::GameObject* pad = engine::find("Helipad");
  ASSERT_NE(pad, nullptr) << "the level-end pickup lands on the object of this name";
  ASSERT_GE(pad->transform().childCount(), 1);
  engine::GameObject* pickup = spawned("PickupEndLevel");
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->getComponent<PowerupManager>()->powerupType, PowerupType::EndLevel);

  frames(60 * 8);
  EXPECT_NEAR(wreck->transform().position().y, -25 + 1.2f, 0.3f) << "fallen onto the ground";
  EXPECT_NEAR(pad->transform().position().y, -25, 0.3f) << "the pad has come down to the ground";
  EXPECT_NEAR(pad->transform().position().x, at.x, 0.1f);
  // Both heights are set to zero, so only distance along the ground counts. The pad keeps the
  // boss's x, so the gap has to come from z or from the wreck's own drift.
  EXPECT_GT(
      glm::distance(vec3(pad->transform().position().x, 0, pad->transform().position().z),
                    vec3(wreck->transform().position().x, 0, wreck->transform().position().z)),
      10)
      << "clear of the wreck";
  EXPECT_GE(pickup->transform().position().y, 0) << "the pickup waits at flight height";
  frames(60 * 4);
  EXPECT_NEAR(pad->transform().position().y, -25, 0.3f) << "and stays there";
}

TEST_F(BossFightTest, FallenAsAWreckItStillLeavesTheWayHomeWhereItCrashed) {
  engine::GameObject& b = boss();
  b.getComponent<f_EnemyHealth>()->setEndDraw(1);
  wake(b);
  finish(b);
  frames(2);
  ASSERT_EQ(count("BOSS"), 1) << "a falling wreck first";
  // Gives the fall at most 600 frames, ten seconds. The loop ends either way, and the assertion
  // after it tells a crash from a timeout.
  int k = 0;
  while (count("BOSS") == 1 && k++ < 60 * 10) frame();
  ASSERT_EQ(count("BOSS"), 0) << "the ground ends it";
  frames(60 * 3);
  engine::GameObject* pad = engine::find("Helipad");
  ASSERT_NE(pad, nullptr);
  EXPECT_NEAR(pad->transform().position().y, -25, 0.3f);
}

TEST_F(BossFightTest, WithoutRocketsOrGunsItStillWakesMovesTakesHitsAndEnds) {
  engine::GameObject& b = boss();
  for (const char* part : {"Guns", "Racks"}) engine::destroy(*child(b, part));
  for (auto* r : b.getComponentsInChildren<BossRocket>(true)) engine::destroy(r->gameObject());
  // Destroyed objects go at the end of a frame, so the lists are empty only after this one. The
  // boss is also stripped before it is woken.
  frame();
  ASSERT_TRUE(b.getComponentsInChildren<AutoAim>(true).empty());
  ASSERT_TRUE(b.getComponentsInChildren<BossRocket>(true).empty());
  wake(b);
  EXPECT_TRUE(gm->notifications[0]->activeInHierarchy());
  const vec3 start = b.transform().position();
  frames(60 * 3);
  EXPECT_GT(glm::distance(b.transform().position(), start), 2) << "it flies";
  EXPECT_TRUE(world.findObjectsOfType<SimpleBullet>().empty()) << "nothing left to fire from";
  b.getComponent<f_EnemyHealth>()->setEndDraw(5);
  // A hit of 10 against at least 2000 health shows that damage registers without ending the boss,
  // which is left to finish().
  b.getComponent<f_EnemyHealth>()->onTriggerEnter(damager("PlayerProjectile", 10));
  EXPECT_LT(b.getComponent<f_EnemyHealth>()->currentHealth(),
            b.getComponent<f_EnemyHealth>()->maxHealth());
  finish(b);
  frames(2);
  EXPECT_EQ(count("BOSS"), 0);
  // Two frames after the end the pad only has to exist; it has had no time to come down.
  EXPECT_NE(engine::find("Helipad"), nullptr);
}

}  // namespace
}  // namespace level_testing
