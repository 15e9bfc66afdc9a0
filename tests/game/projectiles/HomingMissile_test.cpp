// The homing missile: its target search, the chase and the seek, the snaps at the end of its
// life, its trails and the explosion it leaves.
#include "game/projectiles/HomingMissile.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemy/UnitOnScreen.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using arms_testing::ArmsTest;
using engine::vec3;

// The missile is built while still unborn, so its fields are in place before it lives. The
// explosion template belongs to the fixture and the missile holds only plain pointers to it.
class MissileTest : public ArmsTest {
 protected:
  void SetUp() override {
    // The duration decides how long a spawned blast stays, and the lifetime test checks the
    // moments just before and just after it runs out.
    auto& flame = explosionTemplate->addComponent<engine::ParticleSystem>();
    flame.duration = 0.75f;
    flame.looping = false;
  }

  // An enemy with the unit state, tagged for the missile.
  engine::GameObject& enemy(const char* name, vec3 at, bool dead = false) {
    auto& o = world.createObject(name);
    o.tag = "Enemy";
    o.transform().setPosition(at);
    o.addComponent<UnitOnScreen>().isDead = dead;
    return o;
  }
  // A missile facing +z, built and brought to life like a launcher's copy.
  HomingMissile& missile(vec3 at = vec3(0), float speed = 0, float rotationSpeed = 5) {
    // The fields have to be filled before bringToLife, so that nothing the missile does at its
    // birth sees a missing tag or template.
    auto& o = world.createUnborn("Missile");
    o.transform().setPosition(at);
    auto& m = o.addComponent<HomingMissile>();
    m.targetTag = "Enemy";
    m.Speed = speed;
    m.rotationSpeed = rotationSpeed;
    // The two pointers lead into the same template, one to the whole object and one to its
    // particle system.
    m.ExplosivePrefab = explosionTemplate.get();
    m.explosion = explosionTemplate->getComponent<engine::ParticleSystem>();
    world.bringToLife(o);
    return m;
  }
  // Degrees between the missile's facing and the direction to p.
  static float offAim(const HomingMissile& m, vec3 p) {
    // The point must differ from the missile's own position, because a direction of zero length
    // has no angle.
    return engine::math::angle(m.transform().forward(), p - m.transform().position());
  }

  std::unique_ptr<engine::GameObject> explosionTemplate = engine::World::createTemplate("Blast");
};

// The unit marked dead stands only 2 units away and would win on distance alone. Among the live
// ones two stand at 10 and one at 30, and the tie goes to the one created first.
TEST_F(MissileTest, SearchTakesTheNearestLiveUnitAndTheFirstOnATie) {
  enemy("Far", {0, 0, 30});
  auto& tieFirst = enemy("TieFirst", {10, 0, 0});
  enemy("TieSecond", {-10, 0, 0});
  enemy("NearButDown", {0, 0, 2}, true);
  auto& m = missile();
  frame();
  ASSERT_TRUE(m.Target.alive());
  EXPECT_EQ(&m.Target->gameObject(), &tieFirst);
}

TEST_F(MissileTest, SearchWithoutCandidatesKeepsTheOldTarget) {
  auto& m = missile();
  frame();
  EXPECT_FALSE(m.Target.isSet());
  auto& keeper = world.createObject("Keeper");
  // The keeper carries neither the enemy tag nor a unit state, so no search could have picked it.
  // Finding it still in place shows that a failed search returns null and leaves Target untouched.
  m.Target = &keeper.transform();
  EXPECT_EQ(m.FindClosestEnemy(), nullptr);
  EXPECT_EQ(m.Target.get(), &keeper.transform());
  enemy("Down", {0, 0, 5}, true);
  EXPECT_EQ(m.FindClosestEnemy(), nullptr) << "a unit marked dead is never a candidate";
}

TEST_F(MissileTest, ChasesTurningSmoothlyTowardAPointJustAboveTheTarget) {
  enemy("Target", {20, 0, 20});
  auto& m = missile(vec3(0), 12, 5);
  frame();
  // One frame: a twelfth of the way from +z toward (20, 0.5, 20), then 12/60 units along it.
  const engine::quat expected = engine::math::slerp(
      engine::math::kIdentity, engine::math::lookRotation(vec3(20, 0.5f, 20)), 5.0f / 60);
  EXPECT_NEAR(engine::math::angle(m.transform().rotation(), expected), 0, 1e-2);
  // The position is measured along the new facing, so the turn has to come before the move within
  // a frame. A move along the old facing would end at (0, 0, 0.2) and miss the tolerance.
  EXPECT_NEAR(glm::distance(m.transform().position(), expected * vec3(0, 0, 0.2f)), 0, 1e-4);
  // Each frame leaves 11/12 of the angle, so after 60 frames about 0.24 of the first 45 degrees
  // remain, leaving the missile's own travel aside. It covers 12 units of the 28 to the target and
  // can't overshoot.
  frames(59);
  EXPECT_LT(offAim(m, {20, 0.5f, 20}), 1.0f);
}

TEST_F(MissileTest, SnapsOntoTheTargetInTheLastMomentsOfALaunchChase) {
  auto& target = enemy("Target", {30, 0, 5});
  auto& m = missile(vec3(0), 0, 0.2f);  // turns far too slowly to get there by itself
  const vec3 at = target.transform().position();
  seconds(1.9f);
  // The target starts about 80 degrees off the nose. At 0.2 per second each frame removes 1/300 of
  // that, which still leaves about 55 degrees after 1.9 s.
  EXPECT_GT(offAim(m, at), 30.0f);
  while (engine::Time::time() < 1.95f + 1e-4f) frame();
  // At 60 frames a second the loop ends near 1.967 s and this frame near 1.983 s, inside the
  // window before the missile ends at 2 s.
  frame();
  // The snap aims at the target itself. The raised point used in the chase would leave an error of
  // about 0.94 degrees at this distance and fail the bound.
  EXPECT_LT(offAim(m, at), 0.5f) << "a snap lands in the last 0.05 s";
  const engine::Ref<engine::GameObject> self = &m.gameObject();
  seconds(0.1f);
  EXPECT_FALSE(self.alive()) << "the lifetime of 2 s ends it";
}

TEST_F(MissileTest, LostTargetMeansASearchThenTheNextOne) {
  auto& first = enemy("First", {0, 0, 10});
  auto& m = missile(vec3(0), 0);
  frame();
  ASSERT_EQ(&m.Target->gameObject(), &first);
  // The second unit stands farther off than the first, so it becomes the target only once the
  // first is gone.
  auto& second = enemy("Second", {0, 0, -40});
  engine::destroy(first);
  frame();  // the destruction takes effect at the end of this frame
  frame();  // no live target: the search finds the second
  ASSERT_TRUE(m.Target.alive());
  EXPECT_EQ(&m.Target->gameObject(), &second);
}

TEST_F(MissileTest, WithoutATargetItTurnsAtHalfRateTowardItsLastHeading) {
  auto& only = enemy("Only", {30, 0, 0});
  auto& m = missile(vec3(0), 0, 2);
  frame();  // one chase frame records the heading toward +x
  const float afterChase = offAim(m, {30, 0.5f, 0});
  engine::destroy(only);
  // The target still exists during this frame, so one more full-rate chase step of 1/30 can
  // happen. Together with the seek that leaves 0.967 * 0.604, about 0.58, which the tolerance
  // admits.
  frame();
  frames(30);
  const float afterSeek = offAim(m, {30, 0.5f, 0});
  EXPECT_LT(afterSeek, afterChase);
  // Thirty frames at half of 2 per second: about (1 - 1/60)^30 of the angle is left.
  EXPECT_NEAR(afterSeek / afterChase, 0.61f, 0.05f);
}

TEST_F(MissileTest, NeverHadATargetKeepsItsHeading) {
  auto& m = missile(vec3(0), 6);
  frames(30);
  EXPECT_NEAR(engine::math::angle(m.transform().forward(), engine::math::kForward), 0, 1e-3);
  // Half a second at 6 units per second gives 3 units straight ahead, so having no recorded
  // heading must not turn or stop the missile.
  EXPECT_NEAR(m.transform().position().z, 3, 1e-3);
}

TEST_F(MissileTest, EndsWhereItsLifetimeRunsOutWithAnExplosionThatLivesItsDuration) {
  auto& m = missile(vec3(0), 10);
  seconds(2.05f);
  EXPECT_EQ(count("Missile"), 0);
  auto blasts = named("Blast(Clone)");
  ASSERT_EQ(blasts.size(), 1u);
  // Two seconds at 10 units per second end at z = 20. One frame is about 0.17 units, so the
  // tolerance allows a single frame either way.
  EXPECT_NEAR(blasts[0]->transform().position().z, 20, 0.2f);
  EXPECT_NEAR(engine::math::angle(blasts[0]->transform().rotation(), engine::math::kIdentity), 0,
              1e-3);
  seconds(0.7f);
  EXPECT_EQ(count("Blast(Clone)"), 1);
  seconds(0.1f);
  EXPECT_EQ(count("Blast(Clone)"), 0);
  (void)m;
}

TEST_F(MissileTest, NoExplosionWhileTheSceneIsTornDown) {
  missile();
  frame();
  // Unloading removes the missile long before its 2 s are up, and that kind of end must not spawn
  // anything.
  world.unloadActiveScene();
  EXPECT_EQ(count("Blast(Clone)"), 0);
}

class MissileTrailTest : public MissileTest {
 protected:
  // A moving missile with a trigger sphere and one trail child.
  HomingMissile& trailedMissile() {
    auto& o = world.createUnborn("Missile");
    auto& body = o.addComponent<engine::Rigidbody>();
    // Contacts here come out of the physics step, while the kinematic body leaves the movement to
    // the missile's own code.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& sphere = o.addComponent<engine::SphereCollider>();
    sphere.setIsTrigger(true);
    auto& trailObject = world.createUnborn("Trail", &o.transform());
    auto& smoke = trailObject.addComponent<engine::ParticleSystem>();
    smoke.duration = 1;
    auto& m = o.addComponent<HomingMissile>();
    m.targetTag = "Enemy";
    m.trail = {&smoke};
    m.ExplosivePrefab = explosionTemplate.get();
    m.explosion = explosionTemplate->getComponent<engine::ParticleSystem>();
    world.bringToLife(o);
    return m;
  }
  engine::GameObject& wall(const char* tag, vec3 at) {
    auto& o = world.createObject(tag);
    o.tag = tag;
    o.transform().setPosition(at);
    o.addComponent<engine::SphereCollider>();
    return o;
  }
  // This reads through the missile, so a test that outlives the missile has to take a Ref to the
  // trail beforehand.
  engine::GameObject& trailOf(HomingMissile& m) { return m.trail[0]->gameObject(); }
};

TEST_F(MissileTrailTest, PassesPlayerAndEndStageWithItsTrails) {
  auto& m = trailedMissile();
  wall("Player", {0, 0, 0});
  wall("EndStage", {0, 0, 0});
  // Both obstacles overlap the missile at its start, so six frames give the contacts time to be
  // reported.
  frames(6);
  EXPECT_EQ(trailOf(m).transform().parent(), &m.transform());
}

TEST_F(MissileTrailTest, AnyOtherContactLeavesTheTrailsBehindToFade) {
  auto& m = trailedMissile();
  wall("Untagged", {0, 0, 0});
  frames(6);
  engine::GameObject& smoke = trailOf(m);
  EXPECT_EQ(smoke.transform().parent(), nullptr);
  EXPECT_TRUE(m.gameObject().isAlive()) << "the missile does not end itself on a hit";
  const engine::Ref<engine::GameObject> left = &smoke;
  // About 1.2 s have passed by then, less than the missile's 2 s, so the trail vanishes by its own
  // 1 s timer.
  seconds(1.1f);
  EXPECT_FALSE(left.alive()) << "a detached trail lives its duration";
}

TEST_F(MissileTrailTest, LifetimeEndAlsoLeavesTheTrailsBehind) {
  auto& m = trailedMissile();
  const engine::Ref<engine::GameObject> smoke = &trailOf(m);
  seconds(2.05f);
  // The trail came loose near 2 s and has a whole second to fade, so it must still exist here.
  ASSERT_TRUE(smoke.alive());
  EXPECT_EQ(smoke->transform().parent(), nullptr);
}

}  // namespace
