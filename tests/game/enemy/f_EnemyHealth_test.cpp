// Flying unit health: its own hit points, the damage flash, the two ways to end, the falling
// wreck, and the super shake of the special rocket.
#include "game/enemy/f_EnemyHealth.h"

#include <gtest/gtest.h>

#include "tests/game/enemy/EnemyUnitFixture.h"

namespace {
using level_testing::kFrame;

// Wakes flying units, hits them through onTriggerEnter and follows score, kills and shakes to the
// end. The end draw picks how a unit without health goes: 5 removes it at once, 4 turns it into a
// falling wreck that lasts until it touches the ground. Hits pay when they land, while the kill
// and its 700 points are paid when the unit is removed.
class FlyingHealthTest : public level_testing::EnemyUnitTest {
 protected:
  // Fixes the draw, which is otherwise random, so that a case knows which ending it gets.
  Unit& makeFlyer(const std::string& name, int endDraw, float maxHealth = 100) {
    Unit& u = makeUnit<f_EnemyHealth>(name, maxHealth, 700, true);
    u.obj->getComponent<f_EnemyHealth>()->setEndDraw(endDraw);
    frame();
    return u;
  }
  static f_EnemyHealth& health(Unit& u) { return *u.obj->getComponent<f_EnemyHealth>(); }
};

// An even draw gives each value about 33 times in 300, so a value never seen means a wrong range.
// The two asserts also keep the index inside the array.
TEST_F(FlyingHealthTest, EndDrawIsAWholeNumberFromOneToNine) {
  int seen[10] = {};
  for (int k = 0; k < 300; ++k) {
    Unit& u = makeUnit<f_EnemyHealth>("Flyer", 10, 1, true);
    const int draw = health(u).endDraw();
    ASSERT_GE(draw, 1);
    ASSERT_LE(draw, 9);
    ++seen[draw];
    engine::destroy(*u.obj);
  }
  for (int d = 1; d <= 9; ++d) EXPECT_GT(seen[d], 0) << d;
}

TEST_F(FlyingHealthTest, PaysFiftyPerBlastAndTwentyPerShot) {
  Unit& u = makeFlyer("Flyer", 7);
  wake(u);
  health(u).onTriggerEnter(damager("Explosion", 1));
  EXPECT_EQ(GameManager::score, 50);
  // Both hits take one point of health, so the pay follows the tag and not the damage.
  health(u).onTriggerEnter(damager("PlayerProjectile", 1));
  EXPECT_EQ(GameManager::score, 70);
  EXPECT_FLOAT_EQ(health(u).currentHealth(), 98.0f);
}

TEST_F(FlyingHealthTest, DamageFlashPlaysOnlyJustBelowAThird) {
  Unit& u = makeFlyer("Flyer", 7);
  wake(u);
  health(u).onTriggerEnter(damager("Explosion", 66));  // 34: above the band
  EXPECT_FALSE(u.explosionFlash->isPlaying());
  health(u).onTriggerEnter(damager("Explosion", 5));  // 29: within 27.5 .. 33
  EXPECT_TRUE(u.explosionFlash->isPlaying());
  // Cleared so that the next check can only see a flash started by the third hit.
  u.explosionFlash->stop(true, engine::StopBehavior::StopEmittingAndClear);
  health(u).onTriggerEnter(damager("Explosion", 5));  // 24: below the band
  EXPECT_FALSE(u.explosionFlash->isPlaying());
  EXPECT_TRUE(u.smoke->isPlaying());
}

TEST_F(FlyingHealthTest, HighDrawGoesAtOnceWithoutBeingMarkedDead) {
  Unit& u = makeFlyer("Flyer", 5);
  wake(u);
  health(u).onTriggerEnter(damager("Explosion", 100));
  EXPECT_FALSE(u.state->isDead);
  frame();
  EXPECT_EQ(count("Flyer"), 0);
  EXPECT_EQ(gm->kills, 1);
  EXPECT_EQ(GameManager::score, 50 + 700);
  EXPECT_TRUE(explode->enabled());
  EXPECT_EQ(combo->ComboMultiplier, 1);
}

TEST_F(FlyingHealthTest, LowDrawFallsAsASpinningDriftingWreckThatStillPaysHits) {
  Unit& u = makeFlyer("Flyer", 4);
  wake(u);
  // Set before the kill because the wreck drifts on with these values; the white hit colour makes
  // its clearing visible.
  u.flight->dir = {1, 0, 0};
  u.flight->currentVelocity = {0, 0, 2};
  u.flash->hitColor = {1, 1, 1, 1};
  health(u).onTriggerEnter(damager("Explosion", 100));
  EXPECT_TRUE(u.state->isDead);
  EXPECT_FALSE(u.turret->active);
  EXPECT_FALSE(u.flight->enabled());
  EXPECT_EQ(u.flash->hitColor, engine::Color(0, 0, 0, 0));
  EXPECT_FALSE(u.body->isKinematic());
  EXPECT_TRUE(u.body->useGravity());
  EXPECT_EQ(u.obj->tag, "Enemy");

  // It drifts with the flight's last values and spins ever faster about its own up axis.
  const engine::vec3 start = u.obj->transform().position();
  // Thirty frames are half a second: 1 unit per second gives 0.5 along x, and 2 units per second
  // give 1.0 along z.
  frames(30);
  EXPECT_EQ(count("Flyer"), 1);
  const engine::vec3 p = u.obj->transform().position();
  EXPECT_NEAR(p.x - start.x, 0.5f, 1e-3f);
  EXPECT_NEAR(p.z - start.z, 1.0f, 1e-3f);
  EXPECT_LT(p.y, start.y);                     // gravity has it
  // This comes to 8.75 degrees. Thirty separate steps add up to slightly more or less, about 9.04
  // if the speed grows before each turn, hence the tolerance of half a degree.
  const float spun = 0.5f * 70 * 0.5f * 0.5f;  // integral of 70 t over half a second, degrees
  EXPECT_NEAR(engine::math::angle(u.obj->transform().rotation(), engine::math::kIdentity), spun,
              0.5f);

  // A hit on the wreck pays and repeats the wreck step; its end pays the kill.
  health(u).onTriggerEnter(damager("Bullet", 1));
  EXPECT_EQ(GameManager::score, 50 + 20);
  EXPECT_EQ(count("Flyer"), 1);
  EXPECT_EQ(gm->kills, 0);
  health(u).onTriggerEnter(volume("Ground"));
  frame();
  EXPECT_EQ(count("Flyer"), 0);
  EXPECT_EQ(gm->kills, 1);
  EXPECT_EQ(GameManager::score, 50 + 20 + 700);
}

TEST_F(FlyingHealthTest, GroundEndsEvenTheBossWhichSurvivesRammings) {
  Unit& boss = makeFlyer("BOSS", 4, 1000);
  wake(boss);
  health(boss).onTriggerEnter(volume("Player"));
  frame();
  EXPECT_EQ(count("BOSS"), 1);
  // No damaging hit was fired at the boss, and a draw of 4 would otherwise mean a wreck, yet the
  // ground contact removes it within a frame.
  health(boss).onTriggerEnter(volume("Ground"));
  frame();
  EXPECT_EQ(count("BOSS"), 0);
  EXPECT_EQ(gm->kills, 1);
}

TEST_F(FlyingHealthTest, SuperRocketSwitchesTheSuperShakeOnWithoutRestartingIt) {
  frame();
  super->setEnabled(true);
  frames(20);
  const float running = super->decay;
  Unit& rocket = makeFlyer("SuperRocket", 9);
  wake(rocket);
  // Read again because creating and waking the rocket runs frames that use up some of the shake.
  const float beforeKill = super->decay;
  ASSERT_LT(beforeKill, running);
  health(rocket).onTriggerEnter(damager("Explosion", 200));
  frame();
  EXPECT_EQ(gm->kills, 1);
  EXPECT_TRUE(super->enabled());
  // One frame's loss from the earlier value proves the shake ran on; a restart would have put it
  // back to its full length.
  EXPECT_NEAR(super->decay, beforeKill - kFrame, 1e-5f);
  EXPECT_FALSE(explode->enabled());

  // A stopped super shake starts in full.
  super->setEnabled(false);
  Unit& second = makeFlyer("SuperRocket", 9);
  wake(second);
  health(second).onTriggerEnter(damager("Explosion", 200));
  frame();
  EXPECT_TRUE(super->enabled());
  // A freshly started shake is still at its full 1.5 after this frame, whereas the running one
  // above lost a frame's worth.
  EXPECT_FLOAT_EQ(super->decay, 1.5f);
}

TEST_F(FlyingHealthTest, FlyerCreatedWhileNoComboIsSetSkipsTheComboStep) {
  // Only the shared reference is cleared. The combo object lives on, so its multiplier can still
  // show that the kill did not touch it.
  Combo::i.reset();
  Unit& u = makeFlyer("Flyer", 9);
  wake(u);
  const int before = combo->ComboMultiplier;
  health(u).onTriggerEnter(damager("Explosion", 200));
  frame();
  EXPECT_EQ(gm->kills, 1);
  EXPECT_EQ(combo->ComboMultiplier, before);
}

}  // namespace
