// The plasma ray: its own rhythm of shots (one a frame at most, none while time stands still),
// the line it shows, and what a hit does: health straight off a ground unit and nothing more.
#include "game/projectiles/PlasmaRay.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/enemy/EnemyHealth.h"
#include "game/enemy/f_EnemyHealth.h"
#include "tests/game/enemy/EnemyUnitFixture.h"

namespace {

using engine::vec3;
constexpr float kStep = 1.0f / 64;
constexpr int kUnitLayer = 9;

class PlasmaRayTest : public level_testing::EnemyUnitTest {
 protected:
  // A ray at (4, 0, 0) looking along +z, with its line switched off and a 64th-second
  // rhythm of 8 frames between shots.
  PlasmaRay& ray(float interval = 8 * kStep) {
    auto& o = world.createUnborn("Emplacement");
    o.transform().setPosition({4, 0, 0});
    line = &o.addComponent<engine::LineRenderer>();
    line->setPositionCount(2);
    line->setEnabled(false);
    auto& r = o.addComponent<PlasmaRay>();
    r.timeBetweenBullets = interval;
    world.bringToLife(o);
    return r;
  }
  // A box of a collider on the unit (or anything), on the layer the tests aim at.
  void solid(engine::GameObject& o) {
    o.layer = kUnitLayer;
    o.addComponent<engine::BoxCollider>().setSize({3, 3, 3});
  }
  float health(Unit& u) { return u.obj->getComponent<EnemyHealth>()->m_CurrentHealth; }

  engine::LineRenderer* line = nullptr;
};

TEST_F(PlasmaRayTest, AsShippedItsMaskNamesNoLayerSoTheLineRunsToFullRange) {
  Unit& tank = makeUnit<EnemyHealth>("Tank", 100, 500);
  solid(*tank.obj);
  auto& r = ray();
  EXPECT_EQ(r.shootableMask, 0);
  frames(8, kStep);
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->getPosition(0), vec3(4, 0, 0));
  EXPECT_EQ(line->getPosition(1), vec3(4, 0, 100));
  EXPECT_FALSE(r.shootHit.has_value());
  EXPECT_EQ(health(tank), 100);
}

TEST_F(PlasmaRayTest, FiresWhenItsTimerIsDueAndResetsItWithoutCarryingTheSurplus) {
  auto& r = ray();
  frames(7, kStep);
  EXPECT_FALSE(line->enabled()) << "nothing shows before the first shot";
  frame(kStep);
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(r.timer, 0);
  frame(0.3f);  // a frame of two intervals gives one shot and drops the rest
  EXPECT_EQ(r.timer, 0);
  frame(kStep);
  EXPECT_EQ(r.timer, kStep);
}

TEST_F(PlasmaRayTest, NoShotWhileTimeStandsStillAndTheDueShotFollowsTheResume) {
  auto& r = ray();
  r.timer = 1;
  engine::Time::setTimeScale(0);
  frames(3, kStep);
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(r.timer, 1);
  engine::Time::setTimeScale(1);
  frame(kStep);
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(r.timer, 0);
}

TEST_F(PlasmaRayTest, AHitTakesHealthStraightOffAGroundUnitAndNothingElse) {
  Unit& tank = makeUnit<EnemyHealth>("Tank", 100, 500);
  solid(*tank.obj);
  wake(tank);
  auto& r = ray();
  r.shootableMask = 1 << kUnitLayer;
  r.damagePerShot = 30;
  const int score = GameManager::score;
  frames(8 * 4, kStep);  // four shots: 120 taken from 100
  EXPECT_EQ(health(tank), -20);
  EXPECT_EQ(tank.slider->value(), 100) << "the bar does not hear of it";
  EXPECT_FALSE(tank.canvas->enabled());
  EXPECT_EQ(tank.flash->emission, 0);
  EXPECT_EQ(GameManager::score, score);
  EXPECT_EQ(count("Tank"), 1) << "below zero and still there";
  ASSERT_TRUE(r.shootHit.has_value());
  EXPECT_NEAR(glm::distance(line->getPosition(1), vec3(4, 0, 28.5f)), 0, 1e-3f)
      << "the line ends on the unit's face";

  // Its next hit through its own damage handling ends it.
  tank.obj->getComponent<EnemyHealth>()->onTriggerEnter(damager("Bullet", 1));
  frame(kStep);
  EXPECT_EQ(count("Tank"), 0);
}

TEST_F(PlasmaRayTest, FlyingUnitsAndSceneryStopTheLineButLoseNothing) {
  Unit& jet = makeUnit<f_EnemyHealth>("Jet", 100, 500, true);
  solid(*jet.obj);
  wake(jet);
  auto& r = ray();
  r.shootableMask = 1 << kUnitLayer;
  frames(8, kStep);
  EXPECT_EQ(jet.obj->getComponent<f_EnemyHealth>()->currentHealth(), 100);
  EXPECT_NEAR(line->getPosition(1).z, 28.5f, 1e-3f);

  auto& rock = world.createObject("Rock");
  rock.transform().setPosition({4, 0, 10});
  solid(rock);
  frames(8, kStep);
  EXPECT_NEAR(line->getPosition(1).z, 8.5f, 1e-3f);
}

}  // namespace
