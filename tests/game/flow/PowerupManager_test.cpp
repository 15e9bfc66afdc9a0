// Pickups: the accept and refuse rows of every bonus, the level end, the timed end, the rise
// and bob, and the effect left behind.
#include "game/flow/PowerupManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "tests/game/player/ArmsFixture.h"
#include "tests/game/player/HeliKit.h"

namespace {

using arms_testing::ArmsTest;
using arms_testing::HeliParts;
using engine::Color;

// Tests pickups from creation to their end: what is granted or refused, how long they last, how
// they move and what a level end sets off. Contacts are simulated by calling onTriggerEnter() with
// the helicopter's collider or a tagged one, so no physics has to line up. A contact changes
// counters, health, aura and flash at once, whereas the removal of the pickup shows after the next
// frame. That frame also lets the helicopter's parts enforce their own limits, which is why
// amounts are read before it.
class PickupTest : public ArmsTest {
 protected:
  void SetUp() override {
    gm = &world.createObject("GameManager").addComponent<GameManager>();
    GameManager::i = gm;
    auto& stats = world.createObject("EndStats");
    stats.setActive(false);
    gm->EndStats = &stats;
    // The effect lasts 0.4 seconds, short enough for a test to watch it end.
    auto& smoke = arms_testing::quietEffect(*effectTemplate, 0.4f);
    (void)smoke;
  }

  HeliParts spawn() {
    // The parts are added while the helicopter is being built, and their pointers are kept so
    // tests can set and read them directly.
    return arms_testing::buildHeli(world, 10, [this](HeliParts& h) {
      movement = &h.root->addComponent<PlayerMovement>();
      aura = &h.root->addComponent<PlayerLightnings>();
      aura->setEnabled(false);
      launcher = &h.root->addComponent<PlayerMissiles>();
      h.root->addComponent<ToggleShooting>();
    });
  }
  PowerupManager& pickup(PowerupType type, engine::vec3 at = {0, 5, 0}) {
    // Unborn until the type, speed and effect are set, so the pickup does not start with default
    // values.
    auto& o = world.createUnborn("Pickup");
    o.tag = "Powerup";
    o.transform().setPosition(at);
    auto& p = o.addComponent<PowerupManager>();
    p.powerupType = type;
    p.hopSpeed = 2;
    p.particles = effectTemplate->getComponent<engine::ParticleSystem>();
    world.bringToLife(o);
    return p;
  }
  // What touches the pickup: the helicopter's capsule or any other collider.
  engine::Collider& toucher(const HeliParts& h) { return *h.body; }
  engine::Collider& other(const char* tag) {
    auto& o = world.createObject(tag);
    o.tag = tag;
    return o.addComponent<engine::SphereCollider>();
  }

  GameManager* gm = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerLightnings* aura = nullptr;
  PlayerMissiles* launcher = nullptr;
  std::unique_ptr<engine::GameObject> effectTemplate = engine::World::createTemplate("Sparkle");
};

// One row of the accept and refuse table. The colour is expected on refusal too, while taken
// decides whether the flash lights up and the pickup is used up.
struct BonusCase {
  const char* name;
  PowerupType type;
  int before;  // the count the bonus tests (score, ammunition or health below the maximum)
  bool taken;
  int after;
  Color color;
};

const Color kCyan{0, 1, 1, 1};
const Color kYellow{1, 0.92156863f, 0.015686275f, 1};

class BonusTest : public PickupTest, public ::testing::WithParamInterface<BonusCase> {
 protected:
  // Returns a reference so the same lookup can set the count before the contact and read it after.
  // The score serves both score bonuses and the type that gives nothing; health is handled apart
  // because it belongs to the helicopter.
  int& counter(PowerupType type) {
    switch (type) {
      case PowerupType::AddMissiles:
        return GameManager::missilesAmount;
      case PowerupType::AddAirstrike:
        return GameManager::specialAmount;
      case PowerupType::AddSheild:
        return GameManager::sheildAmount;
      default:
        return GameManager::score;
    }
  }
};

TEST_P(BonusTest, AcceptsOrRefusesAndColoursTheFlash) {
  const BonusCase& c = GetParam();
  HeliParts h = spawn();
  auto& p = pickup(c.type);
  // Lets the helicopter and the pickup start first, so the values written below are not
  // overwritten by their start-up.
  frame();
  // Once the pickup is taken, p may no longer be used, so its survival is asked through a Ref.
  const engine::Ref<engine::GameObject> self = &p.gameObject();
  if (c.type == PowerupType::AddHealth)
    h.heli->m_CurrentHealth = h.heli->MaxHealth() - static_cast<float>(c.before);
  else
    counter(c.type) = c.before;
  // Zeroed so that an emission of 1 can only come from this contact. A refused bonus still sets
  // the colour but leaves the emission at 0.
  h.flash->emission = 0;

  p.onTriggerEnter(toucher(h));

  EXPECT_EQ(h.flash->hitColor, c.color);
  EXPECT_EQ(h.flash->emission, c.taken ? 1 : 0);
  // Health is compared as a distance from the maximum, so a negative "after" means a value above
  // it.
  if (c.type == PowerupType::AddHealth)
    EXPECT_FLOAT_EQ(h.heli->m_CurrentHealth, h.heli->MaxHealth() - static_cast<float>(c.after));
  else
    EXPECT_EQ(counter(c.type), c.after);
  frame();
  EXPECT_EQ(self.alive(), !c.taken);
}

// Whether a bonus is accepted depends on the count before the contact, not on the sum: 49 missiles
// take 20 more and reach 69, while 50 are refused. Special and shield are refused from 2. One
// health point below the maximum, 349 + 175 = 524, which is 174 above it and so written as 1 -
// 175.
INSTANTIATE_TEST_SUITE_P(
    Rows, BonusTest,
    ::testing::Values(
        BonusCase{"Score10000", PowerupType::Add10000, 500, true, 10500, {1, 0.1f, 0, 1}},
        BonusCase{"Score5k", PowerupType::Add5k, 500, true, 5500, {1, 0.135f, 0.5f, 1}},
        BonusCase{"MissilesAt49", PowerupType::AddMissiles, 49, true, 69, kCyan},
        BonusCase{"MissilesAt50Refused", PowerupType::AddMissiles, 50, false, 50, kCyan},
        BonusCase{"SpecialAt1", PowerupType::AddAirstrike, 1, true, 2, kYellow},
        BonusCase{"SpecialAt2Refused", PowerupType::AddAirstrike, 2, false, 2, kYellow},
        BonusCase{"ShieldAt1", PowerupType::AddSheild, 1, true, 2, {1, 0.25f, 0, 1}},
        BonusCase{"ShieldAt2Refused", PowerupType::AddSheild, 2, false, 2, {1, 0.25f, 0, 1}},
        // Health: "before" and "after" are the points below the maximum of 350.
        BonusCase{"HealthOneBelow", PowerupType::AddHealth, 1, true, 1 - 175, {0, 1, 0, 1}},
        BonusCase{"HealthAtTheMaximumRefused", PowerupType::AddHealth, 0, false, 0, {0, 1, 0, 1}},
        BonusCase{"NoneOnlyTurnsTheFlashRed", PowerupType::none, 700, false, 700, {1, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pickup itself lets health overshoot, 349 + 175 = 524, and the next frame brings it back to
// 350.
TEST_F(PickupTest, HealthAboveTheMaximumIsCutBackNextFrame) {
  HeliParts h = spawn();
  auto& p = pickup(PowerupType::AddHealth);
  frame();
  h.heli->m_CurrentHealth = h.heli->MaxHealth() - 1;
  p.onTriggerEnter(toucher(h));
  frame();
  EXPECT_FLOAT_EQ(h.heli->m_CurrentHealth, h.heli->MaxHealth());
}

TEST_F(PickupTest, AddedAmountsAreNotCappedByThePickup) {
  HeliParts h = spawn();
  auto& p = pickup(PowerupType::AddSheild);
  // A count of 1 is under the refusal limit, so the whole amount is added: 1 + 3 = 4. The limit is
  // not checked again after adding.
  p.addSheild = 3;
  frame();
  GameManager::sheildAmount = 1;
  p.onTriggerEnter(toucher(h));
  EXPECT_EQ(GameManager::sheildAmount, 4);
  frame();
  EXPECT_EQ(GameManager::sheildAmount, 2) << "the shield caps it in its own frame";
}

TEST_F(PickupTest, LightningGivesAFreshTenSeconds) {
  HeliParts h = spawn();
  auto& p = pickup(PowerupType::Electro);
  frame();
  aura->setEnabled(true);
  // Starting from 3 seconds tells a restart from an extension: the result is 10, not 13.
  aura->time = 3;
  p.onTriggerEnter(toucher(h));
  EXPECT_TRUE(aura->enabled());
  EXPECT_FLOAT_EQ(aura->time, 10);
  EXPECT_EQ(h.flash->hitColor, kCyan);
}

TEST_F(PickupTest, OnlyTheFlyingHelicopterCollects) {
  HeliParts h = spawn();
  auto& p = pickup(PowerupType::Add10000);
  frame();
  GameManager::score = 0;
  p.onTriggerEnter(other("Bullet"));
  p.onTriggerEnter(other("Enemy"));
  // A falling helicopter still has its collider, so the dead flag has to be checked on contact.
  h.heli->dead = true;
  p.onTriggerEnter(toucher(h));
  frame();
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_TRUE(p.gameObject().isAlive());
}

TEST_F(PickupTest, LifetimeCountsFromTheFirstFrameWithAHelicopter) {
  spawn();
  auto& p = pickup(PowerupType::Add5k);
  // Set before the first frame, because that frame schedules the end when a helicopter is present.
  p.lifetime = 2;
  const engine::Ref<engine::GameObject> self = &p.gameObject();
  seconds(1.9f);
  EXPECT_TRUE(self.alive());
  seconds(0.2f);
  EXPECT_FALSE(self.alive());
}

// The end is scheduled either in the pickup's first frame or on a contact, and both need a
// helicopter. Here the first frame passes without one, so the pickup outlives its 2 seconds until
// a contact with a helicopter in the world starts the countdown.
TEST_F(PickupTest, WithoutAHelicopterTheFirstContactStartsTheLifetime) {
  auto& p = pickup(PowerupType::Add5k);
  p.lifetime = 2;
  const engine::Ref<engine::GameObject> self = &p.gameObject();
  seconds(3);
  EXPECT_TRUE(self.alive()) << "no helicopter, no timed end";
  p.onTriggerEnter(other("Bullet"));
  seconds(3);
  EXPECT_TRUE(self.alive()) << "still none when the contact came";

  spawn();
  frame();
  p.onTriggerEnter(other("Enemy"));  // gives nothing, but schedules the end
  // If the second contact replaced the schedule, the pickup would last 50 seconds; it still goes
  // after 2.
  p.lifetime = 50;
  p.onTriggerEnter(other("Enemy"));  // a later schedule never postpones the first
  seconds(1.9f);
  EXPECT_TRUE(self.alive());
  seconds(0.2f);
  EXPECT_FALSE(self.alive());
}

// Below zero the height grows by 15 a second, so one frame of 1/60 s adds 0.25 and gives -9.75.
// After another 0.6 s it is -10 + 9 + 0.25 = -0.75, still rising; the next 0.6 s carry it past
// zero.
TEST_F(PickupTest, RisesBelowZeroThenBobsAndSpins) {
  auto& p = pickup(PowerupType::Add5k, {3, -10, 7});
  p.hopSpeed = 2;
  p.liftSpeed = 15;
  frame();
  EXPECT_NEAR(p.transform().position().y, -10 + 15.0f / 60, 1e-4);
  seconds(0.6f);
  EXPECT_NEAR(p.transform().position().y, -10 + 15 * 0.6f + 15.0f / 60, 1e-3);
  seconds(0.6f);  // past 0: bobs between 0 and 2, one way in 2 seconds
  float low = 100, high = -100;
  // 300 frames are 5 seconds, longer than the 4 seconds up and down take, so both ends of the bob
  // are passed.
  for (int n = 0; n < 300; ++n) {
    frame();
    const float y = p.transform().position().y;
    low = std::min(low, y);
    high = std::max(high, y);
    EXPECT_NEAR(y, engine::math::pingPong(engine::Time::time(), 2), 1e-4);
  }
  EXPECT_LT(low, 0.1f);
  EXPECT_GT(high, 1.9f);
  EXPECT_FLOAT_EQ(p.transform().position().x, 3);
  EXPECT_FLOAT_EQ(p.transform().position().z, 7);
  // Spinning at -150 degrees a second about its own y: 5 s on from the first frame.
  const float spun = engine::math::deltaAngle(0, p.transform().eulerAngles().y);
  // Both angles are folded to the short way round, because the pickup has made more than two turns
  // by now and an Euler reading wraps.
  const float expected = engine::math::deltaAngle(0, -150 * engine::Time::time());
  EXPECT_NEAR(spun, expected, 0.05f);
}

TEST_F(PickupTest, LeavesItsEffectWhereItEndsButNotWhileTheSceneGoes) {
  HeliParts h = spawn();
  auto& p = pickup(PowerupType::Add5k, {1, -2, 3});
  p.liftSpeed = 0;  // held below the bob, so it stays put
  frame();
  // Noted before the contact, since the pickup is gone by the time the effect is compared with it.
  const engine::vec3 at = p.transform().position();
  p.onTriggerEnter(toucher(h));
  frame();
  auto effects = named("Sparkle(Clone)");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), at);
  seconds(0.5f);
  EXPECT_EQ(count("Sparkle(Clone)"), 0) << "the effect lives its duration";

  pickup(PowerupType::Add5k);
  frame();
  // The pickup is still alive when the scene goes, so this is an ending that must not leave an
  // effect.
  world.unloadActiveScene();
  EXPECT_EQ(count("Sparkle(Clone)"), 0);
}

class LevelEndTest : public PickupTest {
 protected:
  // Plays a level end with a chosen number of deaths and streak. The helipad has to be in the
  // world before the contact, which looks it up, and the values are set after the frame so that
  // start-up cannot alter them.
  void collect(int deaths, int streak) {
    h = spawn();
    auto& helipad = world.createObject("Helipad");
    marker = &world.createObject("Marker", &helipad.transform());
    pad = &helipad;
    auto& p = pickup(PowerupType::EndLevel);
    frame();
    // Switched on so that the test can see the landing switch it off.
    aura->setEnabled(true);
    gm->deaths = deaths;
    Heli::immortal = streak;
    GameManager::score = 1200;
    GameManager::highScore = 800;
    p.onTriggerEnter(toucher(h));
  }
  HeliParts h;
  engine::GameObject* pad = nullptr;
  engine::GameObject* marker = nullptr;
};

TEST_F(LevelEndTest, LandsTheHelicopterEndsTheLevelAndAddsTheScore) {
  collect(0, 1);
  EXPECT_FALSE(aura->enabled());
  EXPECT_FALSE(h.body->enabled());
  EXPECT_TRUE(movement->joyReset);
  EXPECT_TRUE(movement->isLanding);
  EXPECT_EQ(movement->finish.get(), &pad->transform());
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(launcher->enabled()) << "the weapons go off";
  EXPECT_TRUE(gm->isLevelComplete);
  EXPECT_TRUE(gm->EndStats->activeSelf());
  // The run's score is added to the stored total rather than compared with it: 800 + 1200 = 2000.
  EXPECT_EQ(GameManager::highScore, 2000);
  EXPECT_EQ(GameManager::score, 1200) << "the score itself stays";
  EXPECT_EQ(h.flash->hitColor, kCyan);
  EXPECT_EQ(Heli::immortal, 2);
}

// A single death stops the streak from growing but does not reset it here: 4 stays 4.
TEST_F(LevelEndTest, StreakGrowsOnlyWithoutADeath) {
  collect(1, 4);
  EXPECT_EQ(Heli::immortal, 4);
}

TEST_F(LevelEndTest, WithoutAnActiveHelipadTheLevelStillEnds) {
  h = spawn();
  auto& p = pickup(PowerupType::EndLevel);
  frame();
  p.onTriggerEnter(toucher(h));
  // With no pad to land on there is no landing target, yet completing the level does not depend on
  // it.
  EXPECT_FALSE(movement->finish.alive());
  EXPECT_TRUE(gm->isLevelComplete);
}

}  // namespace
