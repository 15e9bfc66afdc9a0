// Ground unit health: hit points, damage, the bar, the kill bookkeeping, death spawns and
// drops, and the cases in which nothing is paid.
#include "game/enemy/EnemyHealth.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/PlayerDamageMultiplier.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/enemy/f_EnemyHealth.h"
#include "tests/game/enemy/EnemyUnitFixture.h"

namespace {
using level_testing::kFrame;

// Hands trigger contacts straight to a unit's health component and checks hit points, bar, flash
// and score. Damage and hit points paid act inside that call, while the kill, wreck, popup and
// drop follow when the unit is destroyed at the end of the frame, so tests step a frame before
// checking them. Units must be woken first, because a sleeping one takes no damage and pays
// nothing. The kill payment also needs the camera shake and the level manager, and is left out on
// removal by a volume, on unload and on quit.
class EnemyHealthTest : public level_testing::EnemyUnitTest {
 protected:
  void SetUp() override {
    EnemyUnitTest::SetUp();
    unit = &makeUnit<EnemyHealth>("Tank", 100, 500);
    health = unit->obj->getComponent<EnemyHealth>();
    // Lets the unit start up, so that tests find the bar hidden, the smoke stopped and the health
    // full.
    frame();
  }
  Unit* unit = nullptr;
  EnemyHealth* health = nullptr;
};

TEST_F(EnemyHealthTest, StartsHiddenAtFullHealthWithTheSmokeStopped) {
  EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100.0f);
  EXPECT_FALSE(unit->canvas->enabled());
  EXPECT_FALSE(unit->smoke->isPlaying());
  EXPECT_FLOAT_EQ(unit->slider->value(), 100.0f);
  EXPECT_EQ(unit->fill->color, engine::Color(0, 1, 0, 1));
}

// One contact of 10 damage against a unit with 100 health, and what it leaves behind.
struct HitCase {
  const char* tag;
  bool awake;
  int points;
  float healthLeft;
  bool shotDestroyed;
};

class EnemyHealthHitTest : public EnemyHealthTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHealthHitTest, PaysAndHurtsByTheTouchingTagWhileAwake) {
  const HitCase c = GetParam();
  if (c.awake) wake(*unit);
  const int before = GameManager::score;
  engine::Collider& shot = damager(c.tag, 10);
  health->onTriggerEnter(shot);
  EXPECT_EQ(GameManager::score - before, c.points);
  EXPECT_FLOAT_EQ(health->m_CurrentHealth, c.healthLeft);
  // Bar and flash react only to a contact that pays, so the points column also tells whether they
  // should show.
  EXPECT_EQ(unit->canvas->enabled(), c.points > 0);
  EXPECT_EQ(unit->flash->emission, c.points > 0 ? 1.0f : 0.0f);
  // The shot is only marked for destruction during the contact; it is gone after the frame ends.
  frame();
  EXPECT_EQ(count(std::string(c.tag) + "Damager"), c.shotDestroyed ? 0 : 1);
}

// Blasts pay 60 and stay in the world, shots pay 30 and are used up. Other tags do nothing, and
// asleep even a damaging tag leaves the shot intact.
INSTANTIATE_TEST_SUITE_P(Tags, EnemyHealthHitTest,
                         ::testing::Values(HitCase{"Explosion", true, 60, 90, false},
                                           HitCase{"SuperExplosion", true, 60, 90, false},
                                           HitCase{"Bullet", true, 30, 90, true},
                                           HitCase{"PlayerProjectile", true, 30, 90, true},
                                           HitCase{"Drone", true, 0, 100, false},
                                           HitCase{"Untagged", true, 0, 100, false},
                                           HitCase{"Explosion", false, 0, 100, false},
                                           HitCase{"Bullet", false, 0, 100, false}));

TEST_F(EnemyHealthTest, DamageTagWithoutTheDamageContractPaysButDealsNothing) {
  wake(*unit);
  auto& obj = world.createObject("BareBlast");
  obj.tag = "Explosion";
  // A bare collider has no component that states its damage. The 60 points depend on the tag
  // alone, so they are still paid.
  auto& blast = obj.addComponent<engine::SphereCollider>();
  health->onTriggerEnter(blast);
  EXPECT_EQ(GameManager::score, 60);
  EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100.0f);
}

TEST_F(EnemyHealthTest, BarShowsHealthAndHidesASecondAfterTheLastHit) {
  wake(*unit);
  health->onTriggerEnter(damager("Explosion", 25));
  EXPECT_FLOAT_EQ(unit->slider->value(), 75.0f);
  const engine::Color fill = unit->fill->color;
  // The fill runs from green to red with the share of health lost: at 75 of 100, red is 0.25 and
  // green 0.75.
  EXPECT_NEAR(fill.r, 0.25f, 1e-6f);
  EXPECT_NEAR(fill.g, 0.75f, 1e-6f);
  // 55 frames are about 0.92 s and the 8 after them make 1.05 s, so the two checks lie on either
  // side of the one second.
  frames(55);
  EXPECT_TRUE(unit->canvas->enabled());
  frames(8);
  EXPECT_FALSE(unit->canvas->enabled());
}

TEST_F(EnemyHealthTest, SmokeStartsAtAThirdOfTheMaximum) {
  wake(*unit);
  health->onTriggerEnter(damager("Explosion", 66));  // 34 left, above 33
  EXPECT_FALSE(unit->smoke->isPlaying());
  health->onTriggerEnter(damager("Explosion", 1));  // 33
  EXPECT_TRUE(unit->smoke->isPlaying());
}

TEST_F(EnemyHealthTest, SuperExplosionHurtsOnEveryStepOfTheOverlapWithoutFurtherPoints) {
  wake(*unit);
  engine::Collider& blast = damager("SuperExplosion", 5);
  health->onTriggerEnter(blast);
  EXPECT_EQ(GameManager::score, 60);
  // Cleared after the entering hit, so that a flash caused by the staying contact would be seen
  // below.
  unit->flash->emission = 0;
  for (int k = 0; k < 4; ++k) health->onTriggerStay(blast);
  EXPECT_EQ(GameManager::score, 60);
  // The entry takes 5 and the four stays 5 each: 100 - 25 = 75.
  EXPECT_FLOAT_EQ(health->m_CurrentHealth, 75.0f);
  EXPECT_EQ(unit->flash->emission, 0.0f);
  // Other tags staying do nothing.
  health->onTriggerStay(damager("Explosion", 5));
  EXPECT_FLOAT_EQ(health->m_CurrentHealth, 75.0f);
}

TEST_F(EnemyHealthTest, HitToExactlyZeroKillsAndTheDestructionPaysTheKill) {
  wake(*unit);
  const int combosBefore = combo->ComboMultiplier;
  health->onTriggerEnter(damager("Explosion", 100));
  // Read before the frame, because the unit and its components are gone after it. The camera shake
  // is likewise still off here and starts with the destruction.
  EXPECT_TRUE(unit->state->isDead);
  EXPECT_FALSE(explode->enabled());
  frame();
  EXPECT_EQ(count("Tank"), 0);
  EXPECT_EQ(gm->kills, 1);
  // 60 for the hit and 500 for the unit. The combo counts this kill as the first of its chain,
  // which adds no bonus.
  EXPECT_EQ(GameManager::score, 60 + 500);
  EXPECT_EQ(combo->ComboMultiplier, combosBefore + 1);
  EXPECT_TRUE(combo->enabled());
  EXPECT_TRUE(explode->enabled());
  EXPECT_FLOAT_EQ(explode->decay, 0.5f);

  // Death spawns at the unit's position with their own rotation; the popup shows the score.
  ASSERT_EQ(count("Wreck(Clone)"), 1);
  ASSERT_EQ(count("Popup(Clone)"), 1);
  engine::GameObject* wreck = named("Wreck(Clone)")[0];
  EXPECT_EQ(wreck->transform().position(), engine::vec3(4, 0, 30));
  EXPECT_NEAR(engine::math::angle(wreck->transform().rotation(), engine::math::euler(0, 45, 0)),
              0.0f, 1e-3f);
  // The popup shows the unit's own score, without the 60 paid for the hit.
  EXPECT_EQ(named("Popup(Clone)")[0]->getComponent<engine::TextMesh>()->text, "500");
}

TEST_F(EnemyHealthTest, SecondKillWithinTheWindowPaysTheComboBonusNotInThePopup) {
  Unit& other = makeUnit<EnemyHealth>("Tank2", 10, 200);
  frame();
  wake(*unit);
  wake(other);
  health->onTriggerEnter(damager("Explosion", 100));
  frame();
  other.obj->getComponent<EnemyHealth>()->onTriggerEnter(damager("Explosion", 100));
  frame();
  EXPECT_EQ(gm->kills, 2);
  // Each hit pays 60 whatever its damage, the units pay 500 and 200, and the second kill of the
  // chain adds 250: 1070 in all.
  EXPECT_EQ(GameManager::score, 60 + 500 + 60 + 200 + 250);
  EXPECT_EQ(named("Popup(Clone)")[1]->getComponent<engine::TextMesh>()->text, "200");
}

TEST_F(EnemyHealthTest, RammingDestroysAnAwakeUnitAndPaysEverything) {
  wake(*unit);
  health->onTriggerEnter(volume("Player"));
  // Ramming destroys the unit without marking it dead, and no hit points are paid, so the score
  // below is 500 and not 560.
  EXPECT_FALSE(unit->state->isDead);
  frame();
  EXPECT_EQ(count("Tank"), 0);
  EXPECT_EQ(gm->kills, 1);
  EXPECT_EQ(GameManager::score, 500);
}

TEST_F(EnemyHealthTest, RammingASleepingUnitDestroysItUnpaid) {
  health->onTriggerEnter(volume("Player"));
  frame();
  EXPECT_EQ(count("Tank"), 0);
  // The contact still removes a sleeping unit, but its destruction pays and spawns nothing.
  EXPECT_EQ(gm->kills, 0);
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_EQ(count("Wreck(Clone)"), 0);
  EXPECT_FALSE(explode->enabled());
}

TEST_F(EnemyHealthTest, BossSurvivesRammings) {
  Unit& boss = makeUnit<EnemyHealth>("BOSS", 1000, 10000);
  frame();
  wake(boss);
  // The same contact destroys the awake Tank in the ramming test above.
  boss.obj->getComponent<EnemyHealth>()->onTriggerEnter(volume("Player"));
  frames(2);
  EXPECT_EQ(count("BOSS"), 1);
}

TEST_F(EnemyHealthTest, UnitRemovedByADestroyVolumePaysNothingEvenWhenAwake) {
  wake(*unit);
  // The volume is met by the unit's on-screen state, not by its health. Being awake is therefore
  // not enough for a payment: the cause of the removal counts too.
  unit->state->onTriggerEnter(volume("Destroy"));
  frame();
  EXPECT_EQ(count("Tank"), 0);
  EXPECT_EQ(gm->kills, 0);
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_EQ(count("Wreck(Clone)") + count("Popup(Clone)"), 0);
}

TEST_F(EnemyHealthTest, NothingIsPaidWithoutTheCameraShake) {
  wake(*unit);
  engine::destroy(*camera);
  // The camera is gone only after this frame, so the hit has to wait for it.
  frame();
  health->onTriggerEnter(damager("Explosion", 100));
  frame();
  EXPECT_EQ(gm->kills, 0);
  // The hit pays its 60 during the contact, before the destruction finds no camera shake and skips
  // the 500.
  EXPECT_EQ(GameManager::score, 60);
}

TEST_F(EnemyHealthTest, NothingIsPaidWithoutALevelManager) {
  wake(*unit);
  // Only the static reference is cleared. The manager object lives on, so its kill count can still
  // be read below.
  GameManager::i.reset();
  health->onTriggerEnter(damager("Explosion", 100));
  EXPECT_NO_FATAL_FAILURE(frame());
  EXPECT_EQ(gm->kills, 0);
  EXPECT_EQ(GameManager::score, 60);
  EXPECT_EQ(count("Wreck(Clone)"), 0);
}

// The level manager goes down with the scene too, so the static score tells what was paid.
TEST_F(EnemyHealthTest, SceneUnloadPaysNothingAndSpawnsNothing) {
  // Woken on purpose: a sleeping unit pays nothing in any case, and the test would then prove
  // nothing about the unload.
  wake(*unit);
  world.unloadActiveScene();
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_EQ(count("Wreck(Clone)") + count("Popup(Clone)"), 0);
}

TEST_F(EnemyHealthTest, QuitPaysNothingAndSpawnsNothing) {
  wake(*unit);
  world.quit();
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_EQ(count("Wreck(Clone)") + count("Popup(Clone)"), 0);
}

// A roll and the pickup list index it selects for ground and for flying units, with -1 for no
// drop.
struct DropCase {
  int r;
  int ground;
  int flying;
};

class DropTableTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTableTest, RollSelectsTheEntry) {
  const DropCase c = GetParam();
  EXPECT_EQ(EnemyHealthBase::DropEntry(c.r, false), c.ground) << c.r;
  EXPECT_EQ(EnemyHealthBase::DropEntry(c.r, true), c.flying) << c.r;
}

// The two kinds differ in entry 1: besides roll 1, ground units get it on 11 and flying ones on
// 100. Sharing a last digit is not enough, as 30 and 7 beside 20 and 44 show.
INSTANTIATE_TEST_SUITE_P(Rolls, DropTableTest,
                         ::testing::Values(DropCase{-1, -1, -1}, DropCase{0, 0, 0},
                                           DropCase{10, 0, 0}, DropCase{20, 0, 0},
                                           DropCase{30, -1, -1}, DropCase{1, 1, 1},
                                           DropCase{11, 1, -1}, DropCase{100, -1, 1},
                                           DropCase{2, 2, 2}, DropCase{3, 3, 3}, DropCase{4, 4, 4},
                                           DropCase{44, 4, 4}, DropCase{5, 5, 5}, DropCase{6, 6, 6},
                                           DropCase{7, -1, -1}, DropCase{99, -1, -1}));

TEST(DropTableOdds, ElevenOfTheHundredAndTwoRollsDrop) {
  int drops[7] = {};
  int none = 0;
  // Runs over 102 values, -1 and 100 included, so the 11 drops leave 91 rolls without one.
  for (int r = -1; r <= 100; ++r) {
    const int e = EnemyHealthBase::DropEntry(r, false);
    if (e < 0)
      ++none;
    else
      ++drops[e];
  }
  EXPECT_EQ(none, 91);
  // For ground units entry 0 comes from rolls 0, 10 and 20, entry 1 from 1 and 11, entry 4 from 4
  // and 44, and the others from one roll each.
  const int expected[7] = {3, 2, 1, 1, 2, 1, 1};
  for (int e = 0; e < 7; ++e) EXPECT_EQ(drops[e], expected[e]) << e;
}

TEST_F(EnemyHealthTest, DropsComeFromTheLevelsPickupListAtTheUnitWithoutRotation) {
  // Deaths until the seeded rolls have dropped something; every drop is a listed pickup.
  int dropped = 0, deaths = 0;
  // Stops at the first death that drops something; the limit of 400 keeps the test finite if none
  // ever does.
  for (; deaths < 400 && dropped == 0; ++deaths) {
    Unit& u = makeUnit<EnemyHealth>("Target", 1, 1);
    // The unit is turned so that a drop copying its rotation would differ from the identity
    // expected below.
    u.obj->transform().setRotation(engine::math::euler(0, 90, 0));
    frame();
    wake(u);
    u.obj->getComponent<EnemyHealth>()->onTriggerEnter(damager("Explosion", 5));
    frame();
    for (int e = 0; e < 7; ++e) {
      for (engine::GameObject* p : named("Pickup" + std::to_string(e) + "(Clone)")) {
        ++dropped;
        EXPECT_EQ(p->transform().position(), engine::vec3(4, 0, 30));
        EXPECT_NEAR(engine::math::angle(p->transform().rotation(), engine::math::kIdentity), 0,
                    1e-3f);
      }
    }
  }
  // A death drops at most one pickup, and the loop ends with the first.
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(gm->kills, deaths);
}

TEST_F(EnemyHealthTest, EntryMissingFromTheListDropsNothing) {
  // A roll can still select an entry, but the list has nothing at that index. Sixty deaths give
  // such rolls many chances, and all sixty must still count as kills.
  gm->powerupsContainer.clear();
  for (int k = 0; k < 60; ++k) {
    Unit& u = makeUnit<EnemyHealth>("Target", 1, 1);
    frame();
    wake(u);
    u.obj->getComponent<EnemyHealth>()->onTriggerEnter(damager("Explosion", 5));
    EXPECT_NO_FATAL_FAILURE(frame());
  }
  EXPECT_EQ(gm->kills, 60);
}

TEST_F(EnemyHealthTest, PlasmaLoweredHealthCountsAtTheNextHit) {
  wake(*unit);
  // Written directly, without a contact, as a stand for damage from elsewhere. The bullet of 2
  // then reaches exactly 0 and kills, where a unit at full health would keep 98.
  health->m_CurrentHealth = 2;
  frames(3);
  EXPECT_EQ(count("Tank"), 1);
  health->onTriggerEnter(damager("Bullet", 2));
  frame();
  EXPECT_EQ(count("Tank"), 0);
  EXPECT_EQ(gm->kills, 1);
}

}  // namespace
