// The enemy, prop and level templates as the game loads them: every file loads cleanly, every
// unit carries what its health and activation need, no turret can fire into its own unit, and
// the desert level is laid out so that the helicopter can fight through it and land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraAim.h"
#include "game/camera/Scroll.h"
#include "game/enemy/AutoAim.h"
#include "game/enemy/Drone.h"
#include "game/enemy/EnemyHealthBase.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/LinearMove.h"
#include "game/enemy/PlayerDamageMultiplier.h"
#include "game/enemy/RotateSingleAxis.h"
#include "game/enemy/SpoolFiring.h"
#include "game/enemy/Turret.h"
#include "game/enemy/Turret2.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/enemy/UnparentOnStart.h"
#include "game/enemy/f_EnemyHealth.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSelectionSO.h"
#include "game/flow/PowerupManager.h"
#include "game/player/Heli.h"
#include "game/projectiles/BulletNoPass.h"
#include "game/projectiles/GuidedMissile.h"
#include "game/projectiles/LevelCollider.h"
#include "game/projectiles/UnguidedMissile.h"
#include "tests/game/TemplateFiles.h"

namespace enemy_testing {
namespace {

using engine::vec3;
namespace math = engine::math;

const char* const kUnits[] = {"Tank",      "Truck",           "GunTurret",
                              "RotaryGun", "MissileLauncher", "Gunship"};
// Units of the air war that the desert level does not hold yet; the boss has its own checks.
const char* const kAirUnits[] = {"FighterJet", "Bomber", "HeavyGunship", "PlasmaTower"};
const char* const kProps[] = {
    "RockSmall", "RockLarge", "RockFormation", "Palm",        "PalmTall",    "Bush",
    "PalmGroup", "Oasis",     "RuinWall",      "RuinWallLow", "RuinColumns", "RuinArch",
    "Tent",      "Barrels",   "Crates",        "SandbagWall", "Wreck",       "ConcreteBarrier"};
const char* const kLevel = "prefabs/levels/Level01.prefab.json";

std::string unitPath(const std::string& name) { return "prefabs/enemies/" + name + ".prefab.json"; }

class EnemyTemplatesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app::registerAllComponents();
    if (!engine::AssetRegistry::hasLoader(typeid(engine::AudioClip)))
      engine::AssetRegistry::addLoader<engine::AudioClip>(&engine::AudioClip::load);
  }
  EnemyTemplatesTest() { engine::ProcessState::reset(); }
  void TearDown() override { engine::clearSceneCaches(); }

  static engine::GameObject& load(const std::string& path) {
    engine::LoadReport report;
    engine::GameObject* root = engine::PrefabCache::get(path, &report);
    for (const auto& issue : report.issues()) ADD_FAILURE() << issue.text();
    if (!root) throw std::runtime_error("cannot load " + path);
    return *root;
  }
  static engine::GameObject* child(engine::GameObject& o, const char* path) {
    engine::Transform* t = o.transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }

  engine::World world;
};

// ---- every file -----------------------------------------------------------------------------

std::vector<std::string> allFiles() {
  return template_testing::templateFiles({"prefabs/enemies", "prefabs/props", "prefabs/levels"});
}

class TemplateFile : public EnemyTemplatesTest,
                     public ::testing::WithParamInterface<std::string> {};

TEST_P(TemplateFile, LoadsWithoutProblems) { load(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EnemyTemplates, TemplateFile, ::testing::ValuesIn(allFiles()),
                         [](const auto& info) { return template_testing::testName(info.param); });

// ---- units ----------------------------------------------------------------------------------

class UnitTemplate : public EnemyTemplatesTest,
                     public ::testing::WithParamInterface<const char*> {};

TEST_P(UnitTemplate, CarriesWhatItsHealthAndActivationNeed) {
  engine::GameObject& unit = load(unitPath(GetParam()));
  EXPECT_NE(unit.getComponent<UnitOnScreen>(), nullptr);
  EXPECT_NE(unit.getComponent<HitFlash>(), nullptr);
  auto* ram = unit.getComponent<PlayerDamageMultiplier>();
  ASSERT_NE(ram, nullptr);
  EXPECT_GT(ram->dmgMult, 0);
  EXPECT_LT(ram->dmgMult, 1) << "ramming one unit must not cost the whole helicopter";
  auto* health = unit.getComponent<EnemyHealthBase>();
  ASSERT_NE(health, nullptr);
  EXPECT_TRUE(health->m_Slider.alive());
  EXPECT_TRUE(health->m_FillImage.alive());
  EXPECT_GT(health->maxHealth(), 0);
  EXPECT_GT(health->scoreValue, 0);
  EXPECT_EQ(health->DeadSpawns.size(), 2u);
  engine::GameObject* canvas = child(unit, "HealthCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->getComponent<engine::Canvas>(), nullptr);
  engine::GameObject* smoke = child(unit, "EnemySmoke");
  ASSERT_NE(smoke, nullptr);
  EXPECT_NE(smoke->getComponent<engine::ParticleSystem>(), nullptr);
  // A trigger volume that blasts (static triggers) can meet, on the unit's own object.
  auto* box = unit.getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  ASSERT_NE(unit.getComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(unit.getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(unit.tag, "Untagged") << "units sleep until woken";

  for (auto* turret : unit.getComponents<TurretBase>()) {
    EXPECT_TRUE(turret->ProjectilePrefab.alive());
    EXPECT_TRUE(turret->MuzzleFlash.alive());
    EXPECT_TRUE(turret->ForwardT.alive());
    EXPECT_FALSE(turret->Spawners.empty());
    auto* shot = turret->ProjectilePrefab->getComponent<ProjectileBase>();
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(shot->Speed, 0);
  }
  if (auto* spool = unit.getComponent<SpoolFiring>()) {
    EXPECT_TRUE(spool->rotate.alive());
    EXPECT_TRUE(unit.getComponent<Turret>()->deferFiring);
  }
}

// A shot that leaves inside its own unit's volume hits that unit (and pays the player for it),
// so every spawn point has to stay clear of the volume at every aim the mount can take.
TEST_P(UnitTemplate, NoSpawnPointReachesIntoItsOwnUnit) {
  engine::GameObject& unit = world.instantiate(load(unitPath(GetParam())));
  auto* box = unit.getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  std::vector<RotateSingleAxis*> yaw, pitch;
  for (auto* part : unit.getComponentsInChildren<RotateSingleAxis>(true))
    (part->isTop ? pitch : yaw).push_back(part);
  // Aimers turn freely toward the helicopter: all round, level with it for a unit in its flight
  // plane, upward for a unit on the ground (a falling helicopter below a flying unit aside).
  std::vector<AutoAim*> aimers = unit.getComponentsInChildren<AutoAim>(true);
  const bool flying = unit.getComponent<f_EnemyHealth>() != nullptr;
  int checked = 0;
  for (auto* turret : unit.getComponents<TurretBase>()) {
    float radius = 0;
    if (auto* sphere = turret->ProjectilePrefab->getComponent<engine::SphereCollider>())
      radius = sphere->radius();
    for (float a = -180; a < 180; a += 10) {
      for (float p : {-1.0f, 0.0f, 1.0f}) {
        for (auto* part : yaw)
          if (std::abs(a) <= part->ClampedAngle)
            part->transform().setLocalEulerAngles(vec3(0, a, 0));
        for (auto* part : pitch)
          part->transform().setLocalEulerAngles(
              vec3(-p * std::min(part->ClampedAngle, 60.0f), 0, 0));
        for (auto* part : aimers)
          part->transform().setRotation(math::euler(flying ? p * 20 : -35 * (p + 1), a, 0));
        for (const auto& spawn : turret->Spawners) {
          const vec3 local =
              unit.transform().inverseTransformPoint(spawn->position()) - box->center();
          const vec3 outside = glm::abs(local) - box->size() * 0.5f;
          const float gap = std::max({outside.x, outside.y, outside.z});
          EXPECT_GT(gap, radius) << spawn->gameObject().name << " at yaw " << a << ", pitch " << p;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(EnemyTemplates, UnitTemplate, ::testing::ValuesIn(kUnits));
INSTANTIATE_TEST_SUITE_P(AirUnits, UnitTemplate, ::testing::ValuesIn(kAirUnits));

TEST_F(EnemyTemplatesTest, VehiclesDriveAndStandingUnitsDoNot) {
  for (const char* name : {"Tank", "Truck"}) {
    auto* move = load(unitPath(name)).getComponent<LinearMove>();
    ASSERT_NE(move, nullptr) << name;
    EXPECT_FALSE(move->active) << "woken by its unit, not at level start";
    EXPECT_TRUE(move->target.alive());
    EXPECT_EQ(move->waypoints.size(), 2u);
    EXPECT_FALSE(move->trail.empty());
  }
  for (const char* name : {"GunTurret", "RotaryGun", "MissileLauncher", "Gunship"})
    EXPECT_EQ(load(unitPath(name)).getComponent<LinearMove>(), nullptr) << name;
  // The launcher fires guided missiles and wild rockets, each from its own turret kind, so
  // that its unit switches both.
  engine::GameObject& launcher = load(unitPath("MissileLauncher"));
  ASSERT_NE(launcher.getComponent<Turret>(), nullptr);
  ASSERT_NE(launcher.getComponent<Turret2>(), nullptr);
  EXPECT_NE(launcher.getComponent<Turret>()->ProjectilePrefab->getComponent<GuidedMissile>(),
            nullptr);
  EXPECT_NE(launcher.getComponent<Turret2>()->ProjectilePrefab->getComponent<UnguidedMissile>(),
            nullptr);
}

// ---- every level of the level list -------------------------------------------------------
//
// How a level's units and its rig meet, the rules the layout keeps:
// - The helicopter flies on the plane y = 0, within the flight window the camera carries;
//   the ground, the props and every ground unit stay well below it, so nothing the player
//   cannot see as an obstacle can be flown into. Ground units are shot from above: the
//   player's shots reach down to them, they do not stand in the flight plane.
// - A unit sleeps until its trigger volume meets the rig's "Activate" volume, and is removed
//   unpaid when it meets the "Destroy" volume behind the rig. The Activate volume only moves
//   forward with the rig, from where the rig starts to where its ScrollStop halts it, so a
//   unit wakes only if it stands ahead of the volume's leading face at the start, within the
//   face's width and height, and no farther than that face gets before the halt.

// An axis-aligned box around a collider's box in world space.
struct Box {
  vec3 min{0}, max{0};
};
Box worldBox(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  const vec3 half = box.size() * 0.5f;
  Box out{vec3(1e9f), vec3(-1e9f)};
  for (int k = 0; k < 8; ++k) {
    const vec3 corner(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z);
    const vec3 p = t.transformPoint(box.center() + corner);
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}
Box worldBox(const engine::SphereCollider& sphere) {
  const engine::Transform& t = sphere.transform();
  const vec3 c = t.transformPoint(sphere.center());
  const float r = glm::length(t.transformPoint(sphere.center() + vec3(sphere.radius(), 0, 0)) - c);
  return {c - vec3(r), c + vec3(r)};
}
// A drone's body is a sphere, every other unit's a box.
Box worldBox(const engine::GameObject& unit) {
  if (auto* box = unit.getComponent<engine::BoxCollider>()) return worldBox(*box);
  return worldBox(*unit.getComponent<engine::SphereCollider>());
}
// The highest point of a renderer's mesh in world space.
float topOf(const engine::MeshRenderer& r) {
  const auto& mesh = r.mesh();
  if (!mesh) return r.transform().position().y;
  float top = -1e9f;
  for (int k = 0; k < 8; ++k) {
    const vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    const vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
    top = std::max(top, r.transform().transformPoint(corner).y);
  }
  return top;
}

class EveryLevel : public EnemyTemplatesTest {
 protected:
  std::vector<engine::GameObject*> levels() {
    // The level templates of the gameplay scene and the maps of the campaign's scenes.
    std::vector<engine::GameObject*> out;
    for (const char* file :
         {"data/levels.json", "data/campaign/Heli.json", "data/campaign/Heli2.json",
          "data/campaign/Heli3.json", "data/campaign/Heli4.json"}) {
      std::string error;
      auto list = engine::AssetRegistry::load<LevelSelectionSO>(file, error);
      EXPECT_TRUE(list) << file << ": " << error;
      if (list)
        for (const auto& level : list->levelPrefabs) out.push_back(level.get());
    }
    EXPECT_EQ(out.size(), 5u);
    return out;
  }
  static std::vector<engine::Terrain*> tiles(engine::GameObject& level) {
    std::vector<engine::Terrain*> out;
    for (auto* t : level.getComponentsInChildren<engine::Terrain>(true)) out.push_back(t);
    return out;
  }
  static float groundAt(engine::GameObject& level, const vec3& p) {
    for (auto* tile : tiles(level))
      if (tile->contains(p)) return tile->sampleHeight(p) + tile->position().y;
    return -1e9f;
  }
  static std::vector<engine::GameObject*> units(engine::GameObject& level) {
    std::vector<engine::GameObject*> out;
    for (auto* u : level.getComponentsInChildren<UnitOnScreen>(true))
      out.push_back(&u->gameObject());
    return out;
  }
  static bool flies(engine::GameObject& unit) {
    return unit.getComponent<f_EnemyHealth>() != nullptr || unit.getComponent<Drone>() != nullptr;
  }
  // The unit's trigger volume where it sleeps: a vehicle settles onto its terrain first.
  static Box restingBox(engine::GameObject& unit) {
    Box b = worldBox(unit);
    auto* move = unit.getComponent<LinearMove>();
    if (move && move->surface) {
      const vec3 p = unit.transform().position();
      const float dy = move->surface->sampleHeight(p) + move->surface->position().y +
                       LinearMove::kGroundClearance - p.y;
      b.min.y += dy;
      b.max.y += dy;
    }
    return b;
  }

  // Clearances below the flight plane y = 0: the shield bubble reaches 3 below the helicopter.
  static constexpr float kGroundClearance = 10;
  static constexpr float kPropClearance = 5;
  // The helicopters' window is |x| <= 26; their bodies and bubbles reach 4 beyond.
  static constexpr float kFlightBand = 30;
};

TEST_F(EveryLevel, EveryUnitWaitsWhereTheWakeVolumeWillReachIt) {
  for (engine::GameObject* level : levels()) {
    engine::GameObject* rig = child(*level, "Scroll");
    ASSERT_NE(rig, nullptr) << level->name;
    auto* stop = rig->getComponent<ScrollStop>();
    ASSERT_NE(stop, nullptr) << level->name << ": without a halt the reach has no end";
    engine::GameObject* activate = child(*rig, "Activate");
    ASSERT_NE(activate, nullptr);
    EXPECT_EQ(activate->tag, "Activate");
    const Box wake = worldBox(*activate->getComponent<engine::BoxCollider>());

    // The rig runs along its own forward axis, which lies along world z.
    const vec3 f = rig->transform().forward();
    ASSERT_LT(std::abs(f.x) + std::abs(f.y), 1e-3f);
    const bool towardMinusZ = f.z < 0;
    const auto nearSide = [&](const Box& b) { return towardMinusZ ? -b.max.z : b.min.z; };
    const float leadAtStart = towardMinusZ ? -wake.min.z : wake.max.z;
    const float travel = stop->Zpos - glm::dot(rig->transform().position(), f);
    ASSERT_GT(travel, 0);

    int checked = 0;
    for (engine::GameObject* unit : units(*level)) {
      const Box b = restingBox(*unit);
      const std::string where = level->name + "/" + unit->name;
      EXPECT_GT(nearSide(b), leadAtStart) << where << " stands behind the wake volume's start";
      EXPECT_LT(nearSide(b), leadAtStart + travel) << where << " lies past the rig's halt";
      EXPECT_LT(b.min.x, wake.max.x - 0.5f) << where << " beside the wake volume";
      EXPECT_GT(b.max.x, wake.min.x + 0.5f) << where << " beside the wake volume";
      EXPECT_LT(b.min.y, wake.max.y - 0.5f) << where << " above the wake volume";
      EXPECT_GT(b.max.y, wake.min.y + 0.5f) << where << " below the wake volume";
      ++checked;
    }
    EXPECT_GT(checked, 0) << level->name;
  }
}

TEST_F(EveryLevel, GroundPropsAndGroundUnitsStayWellBelowTheFlightPlane) {
  for (engine::GameObject* level : levels()) {
    float highestGround = -1e9f;
    for (auto* tile : tiles(*level)) {
      const vec3 corner = tile->position(), size = tile->size();
      for (float z = corner.z; z <= corner.z + size.z; z += 2)
        for (float x = std::max(corner.x, -kFlightBand);
             x <= std::min(corner.x + size.x, kFlightBand); x += 2)
          highestGround = std::max(highestGround, tile->sampleHeight(vec3(x, 0, z)) + corner.y);
    }
    EXPECT_LT(highestGround, -kGroundClearance) << level->name;

    // The props and the scene props stand on the ground; a scene prop may listen for the units
    // driving past with a trigger volume, but nothing of theirs reaches up to the helicopter.
    for (const char* group : {"Props", "SceneProps"}) {
      engine::GameObject* props = child(*level, group);
      if (!props) continue;
      for (auto* r : props->getComponentsInChildren<engine::MeshRenderer>(true)) {
        if (std::abs(r->transform().position().x) < kFlightBand) {
          EXPECT_LT(topOf(*r), -kPropClearance) << level->name << ": " << r->gameObject().name;
        }
      }
      for (auto* c : props->getComponentsInChildren<engine::Collider>(true)) {
        EXPECT_TRUE(c->isTrigger()) << level->name << ": " << c->gameObject().name;
        if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
          EXPECT_LT(sphere->transform().transformPoint(sphere->center()).y + sphere->radius(),
                    -kGroundClearance)
              << level->name << ": " << c->gameObject().name;
        }
      }
    }
    EXPECT_NE(child(*level, "Props"), nullptr) << level->name;

    for (engine::GameObject* unit : units(*level)) {
      if (flies(*unit)) continue;
      EXPECT_LT(restingBox(*unit).max.y, -kGroundClearance) << level->name << "/" << unit->name;
      for (auto* r : unit->getComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_LT(topOf(*r), -kPropClearance) << level->name << "/" << unit->name;
    }
  }
}

// ---- the desert level -----------------------------------------------------------------------

class DesertLevel : public EnemyTemplatesTest {
 protected:
  engine::GameObject& level() { return load(kLevel); }
  // The ground tiles, in order along the level.
  std::vector<engine::Terrain*> tiles() {
    std::vector<engine::Terrain*> out;
    for (auto* t : child(level(), "Terrain")->transform().children()) {
      EXPECT_EQ(t->gameObject().tag, "Ground");
      EXPECT_NE(t->gameObject().getComponent<engine::TerrainCollider>(), nullptr);
      out.push_back(t->gameObject().getComponent<engine::Terrain>());
    }
    return out;
  }
  float groundAt(const vec3& p) {
    for (auto* tile : tiles())
      if (tile->contains(p)) return tile->sampleHeight(p) + tile->position().y;
    ADD_FAILURE() << "no ground under " << p.x << ", " << p.z;
    return 0;
  }
  std::vector<engine::GameObject*> units() {
    std::vector<engine::GameObject*> out;
    for (auto* t : child(level(), "Enemies")->transform().children())
      if (t->gameObject().getComponent<UnitOnScreen>()) out.push_back(&t->gameObject());
    return out;
  }
  static constexpr float kEndStageNear = -1450;
  static constexpr float kValleyFloor = -25;
};

TEST_F(DesertLevel, LooksLikeTheDesertAndCarriesTheRig) {
  engine::GameObject& root = level();
  auto* look = root.getComponent<LevelManager>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->levelType, LevelStyle::Desert);
  EXPECT_TRUE(look->isFogEnabled);

  engine::GameObject* rig = child(root, "Scroll");
  ASSERT_NE(rig, nullptr);
  EXPECT_NE(rig->getComponent<Scroll>(), nullptr);
  EXPECT_NE(rig->getComponent<ScrollStop>(), nullptr);
  EXPECT_NE(rig->getComponent<UnparentOnStart>(), nullptr);
  for (const char* part : {"CameraAim", "CameraPersp", "Activate", "Destroy", "PlayerSpawn"})
    EXPECT_NE(child(*rig, part), nullptr) << part;
  EXPECT_FLOAT_EQ(child(*rig, "CameraAim")->getComponent<CameraAim>()->vSpeed, 0)
      << "the stick must not push the aim, and with it the window, past the wake volume";
  engine::GameObject* marker = child(root, "FloorMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker->getComponent<FloorIndicatorBehaviour>(), nullptr);
}

TEST_F(DesertLevel, RigLeavesTheTemplateSoTheFollowerFindsItsScroll) {
  engine::GameObject& copy = world.instantiate(level());
  world.frame(1.0f / 60);
  engine::GameObject* rig = engine::find("Scroll");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->transform().parent(), nullptr);
  EXPECT_EQ(child(copy, "Scroll"), nullptr);
  EXPECT_NE(child(copy, "Terrain"), nullptr) << "the rest of the level stays in place";
}

TEST_F(DesertLevel, HoldsEnoughUnitsOfEveryKindWithinReachOfTheGuns) {
  std::vector<engine::GameObject*> all = units();
  EXPECT_GE(all.size(), 30u);
  for (const char* kind : kUnits) {
    const auto n = std::count_if(
        all.begin(), all.end(), [&](engine::GameObject* u) { return u->name.rfind(kind, 0) == 0; });
    EXPECT_GE(n, 3) << kind;
  }
  std::vector<float> depths;
  for (auto* u : all) {
    const vec3 p = u->transform().position();
    // Straight shots fly along world z from a helicopter held within |x| <= 26: a standing
    // unit stands inside that band, a vehicle drives into it.
    float nearest = std::abs(p.x);
    if (auto* move = u->getComponent<LinearMove>())
      for (float t = 0; t <= 0.98f; t += 0.02f)
        nearest =
            std::min(nearest, std::abs(LinearMove::CubicCurve(p, move->waypoints[0]->position(),
                                                              move->waypoints[1]->position(),
                                                              move->target->position(), t)
                                           .x));
    EXPECT_LE(nearest, 25.0f) << u->name;
    depths.push_back(-p.z);
  }
  // Never a long empty stretch: at the cruising 10 units per second, a gap of 60 is 6 s.
  std::sort(depths.begin(), depths.end());
  for (size_t i = 1; i < depths.size(); ++i) EXPECT_LT(depths[i] - depths[i - 1], 60) << depths[i];
}

TEST_F(DesertLevel, TheValleyFloorLiesFarBelowTheFlightPlaneAndTheHillsRiseBeside) {
  ASSERT_GE(tiles().size(), 2u);
  float floor = -1e9f, sides = -1e9f;
  for (float z = 50; z > -1620; z -= 5) {
    for (float x = -28; x <= 28; x += 2) floor = std::max(floor, groundAt(vec3(x, 0, z)));
    for (float x : {-60.0f, 60.0f}) sides = std::max(sides, groundAt(vec3(x, 0, z)));
  }
  EXPECT_LT(floor, kValleyFloor + 0.3f);
  EXPECT_GT(sides, kValleyFloor + 5.0f);
  // Neighbouring tiles meet at the same height.
  std::vector<engine::Terrain*> all = tiles();
  for (size_t k = 1; k < all.size(); ++k)
    for (float x = -88; x <= 88; x += 8) {
      const vec3 seam(x, 0, all[k]->position().z);
      EXPECT_NEAR(all[k]->sampleHeight(seam), all[k - 1]->sampleHeight(seam), 0.05f) << x;
    }
}

TEST_F(DesertLevel, TheRigsVolumesStayClearOfTheGround) {
  engine::GameObject* rig = child(level(), "Scroll");
  for (const char* name : {"Activate", "Destroy"}) {
    const Box box = worldBox(*child(*rig, name)->getComponent<engine::BoxCollider>());
    // The rig runs along x = 0, so the volume sweeps this band of x: a volume that grazes the
    // ground meets hundreds of terrain cells on every step.
    for (float z = 50; z > -1620; z -= 5)
      for (float x = box.min.x; x <= box.max.x; x += 1)
        EXPECT_LT(groundAt(vec3(x, 0, z)), box.min.y)
            << name << " grazes the ground at " << x << ", " << z;
  }
}

TEST_F(DesertLevel, VehiclesFollowTheTerrainAndStayInTheSweptBand) {
  std::vector<engine::Terrain*> ground = tiles();
  int vehicles = 0, standing = 0;
  for (auto* u : units()) {
    auto* move = u->getComponent<LinearMove>();
    if (!move) continue;
    ++vehicles;
    EXPECT_NE(std::find(ground.begin(), ground.end(), move->surface.get()), ground.end())
        << u->name;
    if (move->target->localPosition() == vec3(0)) {
      ++standing;
      continue;
    }
    // Inside the band the rig's volumes sweep, so the vehicle is removed once it is behind.
    EXPECT_LE(std::abs(move->target->position().x), 27.5f) << u->name;
    for (const auto& w : move->waypoints) EXPECT_LE(std::abs(w->position().x), 27.5f) << u->name;
  }
  EXPECT_GE(vehicles, 10);
  EXPECT_GE(standing, 1) << "a dug-in tank that only tilts onto the ground";
}

TEST_F(DesertLevel, PickupsWaitAtFlightHeightUntilTheHelicopterComes) {
  engine::GameObject* pickups = child(level(), "Pickups");
  ASSERT_NE(pickups, nullptr);
  EXPECT_GE(pickups->transform().childCount(), 6);
  for (auto* t : pickups->transform().children()) {
    auto* pickup = t->gameObject().getComponent<PowerupManager>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(t->position().y, 0) << "pickups bob between height 0 and hopSpeed";
    EXPECT_LE(std::abs(t->position().x), 24);
    // The rig travels about 10 units per second; a pickup must outlast the way to it.
    EXPECT_GT(pickup->lifetime, -t->position().z / 10 + 60) << t->gameObject().name;
  }
}

TEST_F(DesertLevel, TheStageEndsBeforeTheLevelEndPickupAndTheHelipad) {
  engine::GameObject& root = level();
  engine::GameObject* volumes = child(root, "Volumes");
  ASSERT_NE(volumes, nullptr);
  float endStage = 0;
  bool levelCollider = false, noPass = false;
  for (auto* t : volumes->transform().children()) {
    engine::GameObject& v = t->gameObject();
    auto* box = v.getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << v.name;
    EXPECT_TRUE(box->isTrigger());
    if (v.tag == "EndStage") endStage = t->position().z + box->size().z * 0.5f;
    levelCollider |= v.getComponent<LevelCollider>() != nullptr;
    noPass |= v.getComponent<BulletNoPass>() != nullptr;
  }
  EXPECT_TRUE(levelCollider);
  EXPECT_TRUE(noPass);
  EXPECT_FLOAT_EQ(endStage, kEndStageNear);

  engine::GameObject* pickup = child(root, "PickupEndLevel");
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->getComponent<PowerupManager>()->powerupType, PowerupType::EndLevel);
  engine::GameObject* pad = child(root, "Helipad");
  ASSERT_NE(pad, nullptr);
  ASSERT_GE(pad->transform().childCount(), 1) << "the first child goes out when the landing starts";
  EXPECT_EQ(pad->transform().child(0)->gameObject().name, "Beacon");
  // Travel runs toward -z: the stage end, then the pickup on the way, then the pad.
  EXPECT_LT(pickup->transform().position().z, endStage);
  EXPECT_LT(pad->transform().position().z, pickup->transform().position().z);
  // The landing glides straight onto the pad and stops descending at y = -20, so the pad
  // stands there, raised above the valley floor.
  EXPECT_FLOAT_EQ(pad->transform().position().y, -20);
  EXPECT_EQ(pickup->transform().position().y, 0) << "taken on the flight plane";
}

}  // namespace
}  // namespace enemy_testing
