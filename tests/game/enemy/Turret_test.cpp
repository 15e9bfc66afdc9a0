// Turret salvos from a list of spawn points, the firing cone, the lead prediction, targets
// taken and lost, and what a shot hands to the missiles it launches.
#include "game/enemy/Turret.h"

#include <cmath>

#include "EnemyPartsFixture.h"
#include "engine/math/Math.h"
#include "game/enemy/RotateSingleAxis.h"
#include "game/enemy/Turret2.h"
#include "game/projectiles/GuidedMissile.h"
#include "game/projectiles/MissileDeath.h"
#include "game/projectiles/SimpleBullet.h"

namespace enemy_testing {
namespace {

using engine::vec3;

class TurretTest : public EnemyPartsTest {
 protected:
  static constexpr float kShotSpeed = 64;  // units per second: 1 unit per fixed step

  TurretTest() {
    shotTemplate = engine::World::createTemplate("Shot");
    shotTemplate->addComponent<ProjectileBase>().Speed = kShotSpeed;
    flashTemplate = engine::World::createTemplate("Flash");
  }

  // A turret at the origin looking along +z, with spawn points at x = 0, 10, 20, ... (unborn,
  // so a case can change its fields before it comes to life).
  template <class T = Turret>
  T& turret(int spawnPoints, engine::GameObject* projectile = nullptr) {
    engine::GameObject& o = world.createUnborn("Turret");
    T& t = o.addComponent<T>();
    t.ProjectilePrefab = projectile ? projectile : shotTemplate.get();
    t.MuzzleFlash = flashTemplate.get();
    for (int k = 0; k < spawnPoints; ++k) {
      auto& spawn = world.createUnborn("Spawn", &o.transform());
      spawn.transform().setLocalPosition(vec3(10.0f * k, 0, 0));
      t.Spawners.emplace_back(&spawn.transform());
    }
    t.ForwardT = &o.transform();
    return t;
  }
  // Brings the turret to life and runs its start, without a fixed step.
  template <class T>
  void live(T& t) {
    world.bringToLife(t.gameObject());
    world.frame(0);
  }

  engine::Transform& targetAt(const vec3& p) {
    auto& o = world.createObject("Target");
    o.transform().setPosition(p);
    return o.transform();
  }
  // A live turret at the origin leading the target with the given number of levels.
  Turret& leading(engine::Transform& target, int depth) {
    Turret& t = turret(1);
    t.PredictLocation = true;
    t.PredictionAccuracy = depth;
    t.Target = &target;
    live(t);
    frame();
    return t;
  }
  // Spawn points the shots left from, in the order they left.
  std::vector<int> shotOrigins() const {
    std::vector<int> out;
    for (auto* shot : named("Shot(Clone)"))
      out.push_back(static_cast<int>(std::lround(shot->transform().position().x / 10)));
    return out;
  }

  std::unique_ptr<engine::GameObject> shotTemplate;
  std::unique_ptr<engine::GameObject> flashTemplate;
};

TEST_F(TurretTest, SalvoLeavesOneShotPerIntervalFromConsecutiveSpawnPointsAndWraps) {
  Turret& t = turret(4);
  t.currentIndex = 1;
  t.spawnMax = 3;
  t.spawnInterval = 0.25f;
  t.SpawnCooldown = 5;
  t.Target = &targetAt(vec3(0, 0, 30));
  live(t);

  frame();  // the first fixed step decides the salvo
  ASSERT_EQ(t.cooldowns.size(), 4u);
  EXPECT_EQ(t.cooldowns, (std::vector<float>{-kStep, 0.25f, 0.5f, 0.75f}));
  EXPECT_FLOAT_EQ(t.spawnCooldown, 5);
  EXPECT_TRUE(t.isInvoking("FireProjectile"));
  EXPECT_EQ(count("Shot(Clone)"), 0);

  // 0.25 s later the first shot leaves from spawn point 1 with its flash; that point's
  // cooldown goes back to one interval.
  frames(15);
  EXPECT_EQ(count("Shot(Clone)"), 0);
  frame();
  EXPECT_EQ(shotOrigins(), (std::vector<int>{1}));
  EXPECT_EQ(count("Flash(Clone)"), 1);
  EXPECT_FLOAT_EQ(t.cooldowns[1], 0.25f);
  frames(15);
  EXPECT_EQ(count("Shot(Clone)"), 1);
  frame();
  EXPECT_EQ(shotOrigins(), (std::vector<int>{1, 2}));
  frames(16);
  EXPECT_EQ(shotOrigins(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(t.currentIndex, 4);

  // The next shot wraps to spawn point 0.
  t.FireProjectile();
  EXPECT_EQ(shotOrigins(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(t.currentIndex, 1);

  // A shot takes its spawn point's position and rotation.
  t.Spawners[2]->setRotation(engine::math::euler(0, 90, 0));
  t.FireProjectile();
  t.FireProjectile();
  engine::GameObject* last = named("Shot(Clone)").back();
  EXPECT_NEAR(last->transform().position().x, 20, 1e-4);
  EXPECT_NEAR(engine::math::angle(last->transform().forward(), vec3(1, 0, 0)), 0, 0.01);
}

TEST_F(TurretTest, AFirstSpawnPointStillCoolingSchedulesNothingAndWaitsAFullCooldown) {
  Turret& t = turret(2);
  t.spawnMax = 2;
  t.spawnInterval = 0.1f;
  t.SpawnCooldown = 0.5f;
  t.Target = &targetAt(vec3(0, 0, 30));
  live(t);
  t.cooldowns = {1.0f, 0.0f};
  frame();
  EXPECT_FALSE(t.isInvoking("FireProjectile"));
  EXPECT_FLOAT_EQ(t.spawnCooldown, 0.5f);
  EXPECT_FLOAT_EQ(t.cooldowns[0], 1.0f - kStep);
}

TEST_F(TurretTest, SpawnMaxIsClampedToTheSpawnPointsAndZeroNeverFires) {
  Turret& many = turret(2);
  many.spawnMax = 5;
  many.Target = &targetAt(vec3(0, 0, 30));
  live(many);
  Turret& none = turret(3);
  none.Target = many.Target;
  live(none);
  frames(200);
  EXPECT_EQ(many.spawnMax, 2);
  EXPECT_EQ(none.spawnMax, 0);
  // Only the first turret's spawn points (x = 0 and 10) ever fired.
  for (int origin : shotOrigins()) EXPECT_LT(origin, 2);
  EXPECT_GT(count("Shot(Clone)"), 0);
  EXPECT_GT(none.spawnCooldown, 0) << "the decisions go on without shots";
  EXPECT_FALSE(none.isInvoking("FireProjectile"));
}

TEST_F(TurretTest, TheConeHoldsTheSalvoWhileTheCooldownKeepsFalling) {
  Turret& t = turret(1);
  t.spawnMax = 1;
  t.spawnInterval = 0.1f;
  t.FiringAngle = 10;
  // 15 degrees off the muzzle axis.
  engine::Transform& target = targetAt(
      vec3(std::sin(15 * engine::math::kDeg2Rad), 0, std::cos(15 * engine::math::kDeg2Rad)) *
      40.0f);
  t.Target = &target;
  live(t);
  frames(30);
  EXPECT_FALSE(t.isInvoking("FireProjectile"));
  EXPECT_FLOAT_EQ(t.spawnCooldown, -30 * kStep);
  EXPECT_NEAR(t.AngleToMuzzle(target.position()), 15, 1e-3);

  // 9 degrees off: a salvo in the very next step.
  target.setPosition(
      vec3(std::sin(9 * engine::math::kDeg2Rad), 0, std::cos(9 * engine::math::kDeg2Rad)) * 40.0f);
  frame();
  EXPECT_TRUE(t.isInvoking("FireProjectile"));
  EXPECT_FLOAT_EQ(t.spawnCooldown, t.SpawnCooldown);
}

TEST_F(TurretTest, AnAimPointAtTheMuzzleCountsAsInsideTheCone) {
  Turret& t = turret(1);
  live(t);
  EXPECT_EQ(t.AngleToMuzzle(t.ForwardT->position()), 0);
  EXPECT_EQ(t.AngleToMuzzle(t.ForwardT->position() + vec3(0, 0, -0.000001f)), 0);
  EXPECT_NEAR(t.AngleToMuzzle(vec3(0, 0, -5)), 180, 1e-3);
}

TEST_F(TurretTest, DeferredFiringOnlyAims) {
  Turret& t = turret(2);
  t.spawnMax = 2;
  t.deferFiring = true;
  t.Target = &targetAt(vec3(3, 0, 30));
  live(t);
  frames(100);
  EXPECT_EQ(t.spawnCooldown, 0);
  EXPECT_EQ(t.cooldowns, (std::vector<float>{0, 0}));
  EXPECT_EQ(count("Shot(Clone)"), 0);
  EXPECT_EQ(t.projectedTarget, vec3(3, 0, 30));
}

TEST_F(TurretTest, WithoutAProjectileTemplateOrATargetTheStepDoesNothing) {
  Turret& t = turret(1);
  t.spawnMax = 1;
  t.ProjectilePrefab = nullptr;
  t.Target = &targetAt(vec3(0, 0, 30));
  live(t);
  frames(10);
  EXPECT_EQ(t.spawnCooldown, 0);
  EXPECT_EQ(t.projectedTarget, vec3(0));

  Turret& lonely = turret(1);
  lonely.spawnMax = 1;
  live(lonely);
  frames(10);
  EXPECT_EQ(lonely.spawnCooldown, 0) << "no target and no helicopter: the timers stand still";
  EXPECT_FALSE(lonely.Target);
}

// The lead prediction of one step at depth 3 with a still target and a stored direction D:
// each level repeats the damping, so the levels use D, 0.9 D and 0.81 D.
TEST_F(TurretTest, PredictionOfAStillTargetDampsTheStoredDirectionPerLevel) {
  Turret& t = turret(1);
  t.PredictLocation = true;
  t.PredictionAccuracy = 3;
  engine::Transform& target = targetAt(vec3(4, 2, 30));
  t.Target = &target;
  auto& partObject = world.createUnborn("Base", &t.gameObject().transform());
  auto& part = partObject.addComponent<RotateSingleAxis>();
  live(t);
  frame();  // a step with the target standing still stores no direction

  const vec3 T = target.position();
  const vec3 D(0.5f, 0, -0.25f);
  t.prevDir = D;
  t.previousTargetPos = T;
  t.previousTargetPos2 = T;
  const float s = t.prefabSpeed;
  ASSERT_FLOAT_EQ(s, kShotSpeed * engine::Time::fixedDeltaTime());

  vec3 p = T;
  for (float damping : {1.0f, 0.9f, 0.81f}) {
    const float steps = glm::length(p - t.ForwardT->position()) / s;
    p = T + D * damping * steps - D * damping * s;
  }
  const vec3 aim = t.PredictPOS2(3, T);
  EXPECT_NEAR(glm::length(aim - p), 0, 1e-3);
  EXPECT_NEAR(glm::length(t.prevDir - D * 0.729f), 0, 1e-6);
  EXPECT_EQ(t.projectedTarget, aim);
  EXPECT_EQ(t.previousTargetPos, T);
  EXPECT_EQ(t.previousTargetPos2, T);
  EXPECT_TRUE(part.positionOverride);
  EXPECT_EQ(part.pos, aim);
}

TEST_F(TurretTest, PredictionOfAMovingTargetLeadsByItsStepsAndAcceleration) {
  engine::Transform& target = targetAt(vec3(0, 0, 20));
  Turret& t = leading(target, 2);
  const float s = t.prefabSpeed;

  // History: 0 -> 0.49 -> now 0.99 along x: d = (0.5, 0, 0), a = (0.01, 0, 0).
  t.previousTargetPos2 = vec3(0, 0, 20);
  t.previousTargetPos = vec3(0.49f, 0, 20);
  target.setPosition(vec3(0.99f, 0, 20));
  const vec3 T = target.position(), d = T - t.previousTargetPos,
             a = d - (t.previousTargetPos - t.previousTargetPos2);
  vec3 p = T;
  for (int level = 0; level < 2; ++level) {
    const float steps = glm::length(p) / s;
    p = T + d * steps - d * s + 0.5f * a * steps * steps;
  }
  EXPECT_NEAR(glm::length(t.PredictPOS2(2, T) - p), 0, 1e-3);
  EXPECT_EQ(t.prevDir, d) << "every level stores the same displacement";
}

// A target that moves once per frame, seen once per fixed step, now and then covers two frames
// in one step: the second difference jumps, and with it the square of the flight time would
// throw each level's estimate further than the last, toward infinity within a few levels.
TEST_F(TurretTest, ALeadThatWouldRunAwayEndsAtTheLastSoundEstimate) {
  engine::Transform& target = targetAt(vec3(0, 0, 20));
  Turret& t = leading(target, 3);
  const float s = t.prefabSpeed;
  const vec3 F = t.ForwardT ? t.ForwardT->position() : t.transform().position();

  struct Case {
    const char* name;
    vec3 before2, before, now;
    bool leads;  // the first level's estimate is still within reach
  };
  for (const Case& c :
       {Case{"one frame, then two", {0, 0, 20}, {0.2f, 0, 20}, {0.6f, 0, 20}, false},
        Case{"a sharp turn", {0, 0, 20}, {0.5f, 0, 20}, {0.5f, 0, 21.5f}, false},
        Case{"steady glide", {0, 0, 20}, {0.2f, 0, 20}, {0.4f, 0, 20}, true}}) {
    t.previousTargetPos2 = c.before2;
    t.previousTargetPos = c.before;
    target.setPosition(c.now);
    const vec3 T = target.position();
    const vec3 aim = t.PredictPOS2(t.PredictionAccuracy, T);
    ASSERT_TRUE(std::isfinite(glm::length(aim))) << c.name;
    const float flight = glm::length(aim - F) / s;
    EXPECT_LE(glm::length(aim - T), 2 * glm::length(c.now - c.before) * flight + s) << c.name;
    if (c.leads)
      EXPECT_GT(aim.x, T.x) << c.name << ": a steady target is still led";
    else
      EXPECT_EQ(aim, T) << c.name << ": no sound lead, so the target itself";
    EXPECT_EQ(t.projectedTarget, aim) << c.name;
    EXPECT_EQ(t.previousTargetPos, T) << c.name << ": the history moves on all the same";
  }
}

TEST_F(TurretTest, DepthZeroAimsAtTheTargetButStillMovesTheHistoryAndOverrides) {
  Turret& t = turret(1);
  t.PredictLocation = true;
  t.PredictionAccuracy = 0;
  engine::Transform& target = targetAt(vec3(1, 2, 3));
  t.Target = &target;
  auto& part =
      world.createUnborn("Base", &t.gameObject().transform()).addComponent<RotateSingleAxis>();
  live(t);
  frame();
  target.setPosition(vec3(2, 2, 3));
  frame();
  EXPECT_EQ(t.projectedTarget, vec3(2, 2, 3));
  EXPECT_EQ(t.previousTargetPos, vec3(2, 2, 3));
  EXPECT_EQ(t.previousTargetPos2, vec3(1, 2, 3));
  EXPECT_TRUE(part.positionOverride);
  EXPECT_EQ(part.pos, vec3(2, 2, 3));
}

TEST_F(TurretTest, ADisarmedTurretPredictsButLeavesTheRotationPartsAlone) {
  Turret& t = turret(1);
  t.PredictLocation = true;
  t.Target = &targetAt(vec3(1, 2, 3));
  t.active = false;
  auto& part =
      world.createUnborn("Base", &t.gameObject().transform()).addComponent<RotateSingleAxis>();
  live(t);
  frames(3);
  EXPECT_EQ(t.previousTargetPos, vec3(1, 2, 3));
  EXPECT_FALSE(part.positionOverride);
}

TEST_F(TurretTest, TakesTheHelicopterAndStartsItsHistoryFromTheOrigin) {
  Turret& t = turret(1);
  t.PredictLocation = true;
  t.active = false;
  live(t);
  frames(2);
  EXPECT_FALSE(t.active) << "no helicopter yet: nothing changes";

  engine::Transform& heli = heliAt(vec3(2, 0, 10));
  frame();
  EXPECT_EQ(t.Target.get(), &heli);
  EXPECT_TRUE(t.active);
  // First predicted step: both earlier positions were the origin, so d = T and a = T.
  EXPECT_EQ(t.prevDir, vec3(2, 0, 10));
  EXPECT_EQ(t.previousTargetPos, vec3(2, 0, 10));
  EXPECT_EQ(t.previousTargetPos2, vec3(0));

  // Lost with the helicopter; a new one re-arms the turret that was switched off meanwhile.
  heliGone();
  t.active = false;
  frames(2);
  EXPECT_FALSE(t.Target);
  EXPECT_FALSE(t.active);
  engine::Transform& next = heliAt(vec3(0, 5, 5));
  frame();
  EXPECT_EQ(t.Target.get(), &next);
  EXPECT_TRUE(t.active);
}

TEST_F(TurretTest, AShotHandsTheTargetToGuidedMissilesAndFusesOnly) {
  auto missile = engine::World::createTemplate("Missile");
  missile->addComponent<GuidedMissile>().Speed = 20;
  missile->addComponent<MissileDeath>();
  auto bullet = engine::World::createTemplate("Bullet");
  bullet->addComponent<SimpleBullet>().Speed = 100;

  Turret& launcher = turret(1, missile.get());
  engine::Transform& target = targetAt(vec3(0, 0, 40));
  launcher.Target = &target;
  live(launcher);
  Turret& gun = turret(1, bullet.get());
  gun.Target = &target;
  live(gun);
  frame();
  launcher.FireProjectile();
  gun.FireProjectile();

  engine::GameObject* shot = named("Missile(Clone)").at(0);
  EXPECT_EQ(shot->getComponent<GuidedMissile>()->Target.get(), &target);
  EXPECT_EQ(shot->getComponent<MissileDeath>()->wantedTarget.get(), &target);
  EXPECT_FALSE(named("Bullet(Clone)").at(0)->getComponent<SimpleBullet>()->Target.isSet());
  EXPECT_FLOAT_EQ(launcher.prefabSpeed, 20 * engine::Time::fixedDeltaTime());
}

TEST_F(TurretTest, AShotWithoutATargetDisarmsTheTurretUnlessFiringIsDeferred) {
  Turret& t = turret(2);
  live(t);
  Turret& spool = turret(2);
  spool.deferFiring = true;
  live(spool);
  frame();
  t.FireProjectile();
  spool.FireProjectile();
  EXPECT_FALSE(t.active);
  EXPECT_TRUE(spool.active);
  EXPECT_EQ(count("Shot(Clone)"), 2);

  // Disarmed: further shots do nothing, not even advance the spawn point.
  t.FireProjectile();
  EXPECT_EQ(count("Shot(Clone)"), 2);
  EXPECT_EQ(t.currentIndex, 1);
}

TEST_F(TurretTest, ScheduledShotsDieWithTheTurret) {
  Turret& t = turret(2);
  t.spawnMax = 2;
  t.spawnInterval = 0.1f;
  t.Target = &targetAt(vec3(0, 0, 30));
  live(t);
  frame();
  ASSERT_TRUE(t.isInvoking("FireProjectile"));
  engine::destroy(t);
  frames(20);
  EXPECT_EQ(count("Shot(Clone)"), 0);
}

TEST_F(TurretTest, UpdateTargetRetargetsTheRotationParts) {
  Turret& t = turret(1);
  auto& part =
      world.createUnborn("Base", &t.gameObject().transform()).addComponent<RotateSingleAxis>();
  live(t);
  frame();
  t.projectedTarget = vec3(7, 8, 9);
  engine::Transform& other = targetAt(vec3(-5, 0, 5));
  t.UpdateTarget(&other);
  EXPECT_EQ(t.Target.get(), &other);
  EXPECT_EQ(part.Target.get(), &other);
  EXPECT_TRUE(part.positionOverride);
  EXPECT_EQ(part.pos, vec3(7, 8, 9));
}

TEST_F(TurretTest, BeforeItsFirstStepTheTurretHandsItsTargetToItsActiveRotationParts) {
  Turret& t = turret(1);
  engine::Transform& target = targetAt(vec3(0, 0, 9));
  t.Target = &target;
  auto& shown = world.createUnborn("Base", &t.gameObject().transform());
  auto& part = shown.addComponent<RotateSingleAxis>();
  auto& hidden = world.createUnborn("Spare", &t.gameObject().transform());
  hidden.setActive(false);
  auto& spare = hidden.addComponent<RotateSingleAxis>();
  live(t);
  frame();
  EXPECT_EQ(t.RSAs.size(), 1u);
  EXPECT_EQ(part.Target.get(), &target);
  EXPECT_FALSE(spare.Target.isSet());
  EXPECT_EQ(t.previousTargetPos, vec3(0, 0, 9));
}

TEST_F(TurretTest, TheSecondKindFiresTheSameWayAndIsNotATurretToItsParts) {
  Turret2& t = turret<Turret2>(2);
  t.spawnMax = 1;
  t.spawnInterval = 0.05f;
  t.Target = &targetAt(vec3(0, 0, 30));
  auto& part =
      world.createUnborn("Base", &t.gameObject().transform()).addComponent<RotateSingleAxis>();
  live(t);
  frames(5);
  EXPECT_EQ(count("Shot(Clone)"), 1) << "no shot sound is set, so the shot leaves silently";
  EXPECT_FALSE(part.turret.isSet());
  EXPECT_EQ(t.gameObject().getComponent<Turret>(), nullptr);
}

}  // namespace
}  // namespace enemy_testing
