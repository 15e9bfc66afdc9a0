// The proximity fuse: arming, the 2 s after it stops closing in, and the missile's end with
// its trails and explosion.
#include "game/projectiles/MissileDeath.h"

#include <gtest/gtest.h>

#include "tests/game/projectiles/MissileFixture.h"

namespace {
using level_testing::kFrame;
namespace math = engine::math;

class MissileDeathTest : public level_testing::MissileTest {
 protected:
  // A missile carried along by hand, with its fuse watching the target.
  GuidedMissile& parked(engine::Transform& target, engine::vec3 at) {
    GuidedMissile& m = launch<GuidedMissile>(at, {0, 0, 1}, &target);
    m.Lifetime = 1000;
    m.homingDelay = 1000;
    return m;
  }
  void placeAt(GuidedMissile& m, engine::vec3 p) { m.transform().setPosition(p); }
};

TEST_F(MissileDeathTest, BlastRadiusComesFromTheExplosionsSphere) {
  engine::Transform& target = makeTarget({0, 0, 0});
  parked(target, {0, 0, 10});
  frame();
  EXPECT_FLOAT_EQ(fuse->explosionRange, 3.0f);
  EXPECT_FALSE(fuse->armed);
  EXPECT_FLOAT_EQ(fuse->currentRange, 100.0f);
  EXPECT_FLOAT_EQ(fuse->dist, 10.0f);
}

TEST_F(MissileDeathTest, ArmsInsideTheRadiusAndGoesOffTwoSecondsAfterItStopsClosingIn) {
  engine::Transform& target = makeTarget({0, 0, 0});
  GuidedMissile& m = parked(target, {0, 0, 10});
  frame();
  placeAt(m, {0, 0, 2.5f});
  frame();
  EXPECT_TRUE(fuse->armed);
  // Set to d + 1 and at once to d in the arming frame.
  EXPECT_FLOAT_EQ(fuse->currentRange, 2.5f);
  EXPECT_FALSE(fuse->isInvoking("Explode"));
  placeAt(m, {0, 0, 1});
  frame();
  EXPECT_FLOAT_EQ(fuse->currentRange, 1.0f);
  // The same distance again is no longer closing in.
  frame();
  EXPECT_TRUE(fuse->isInvoking("Explode"));
  placeAt(m, {0, 0, 2});
  frames(118);  // 2 s after the trigger frame, less one frame
  EXPECT_EQ(count("Missile"), 1);
  frames(2);
  EXPECT_EQ(count("Missile"), 0);
  ASSERT_EQ(count("Blast(Clone)"), 1);
  engine::GameObject* blast = named("Blast(Clone)")[0];
  EXPECT_EQ(blast->transform().position(), engine::vec3(0, 0, 2));
  EXPECT_NEAR(math::angle(blast->transform().rotation(), math::kIdentity), 0, 1e-3f);
  // The blast lives for its particle duration.
  frames(88);
  EXPECT_EQ(count("Blast(Clone)"), 1);
  frames(4);
  EXPECT_EQ(count("Blast(Clone)"), 0);
}

TEST_F(MissileDeathTest, FuseWaitsOnGameTime) {
  engine::Transform& target = makeTarget({0, 0, 0});
  GuidedMissile& m = parked(target, {0, 0, 2});
  frames(2);  // armed, then not closer
  ASSERT_TRUE(fuse->isInvoking("Explode"));
  engine::Time::setTimeScale(0);
  frames(300);
  EXPECT_EQ(count("Missile"), 1);
  engine::Time::setTimeScale(1);
  frames(125);
  EXPECT_EQ(count("Missile"), 0);
  (void)m;
}

TEST_F(MissileDeathTest, UnarmedFuseNeverTriggers) {
  engine::Transform& target = makeTarget({0, 0, 0});
  parked(target, {0, 0, 3});  // not below the radius
  frames(400);
  EXPECT_FALSE(fuse->armed);
  EXPECT_EQ(count("Missile"), 1);
}

TEST_F(MissileDeathTest, PendingCallStillRunsWhenTheTargetIsGone) {
  engine::Transform& target = makeTarget({0, 0, 0});
  parked(target, {0, 0, 2});
  frames(2);
  engine::destroy(target.gameObject());
  frames(125);
  EXPECT_EQ(count("Missile"), 0);
  EXPECT_EQ(count("Blast(Clone)"), 1);
}

TEST_F(MissileDeathTest, ExplodeLeavesTheTrailsToFadeWhereTheyAre) {
  GuidedMissile& m = launch<GuidedMissile>({0, 5, 0}, {0, 0, 1});
  m.Lifetime = 1000;
  frame();
  const engine::vec3 trailAt = trails[0]->transform().position();
  fuse->Explode();
  fuse->Explode();  // twice in one step changes nothing
  EXPECT_EQ(trails[0]->transform().parent(), nullptr);
  EXPECT_EQ(trails[0]->transform().position(), trailAt);
  frame();
  EXPECT_EQ(count("Missile"), 0);
  EXPECT_EQ(count("TrailA") + count("TrailB"), 2);
  frames(43);  // past 0.7 s
  EXPECT_EQ(count("TrailA") + count("TrailB"), 0);
}

TEST_F(MissileDeathTest, NoExplosionDuringSceneUnloadOrQuit) {
  launch<GuidedMissile>({0, 0, 0}, {0, 0, 1});
  frame();
  world.unloadActiveScene();
  EXPECT_EQ(count("Blast(Clone)"), 0);

  world.beginScene("Next", -1, "");
  launch<GuidedMissile>({0, 0, 0}, {0, 0, 1});
  frame();
  world.quit();
  EXPECT_EQ(count("Blast(Clone)"), 0);
}

}  // namespace
