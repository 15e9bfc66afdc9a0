// What ramming a unit costs the helicopter, read from the unit's share, and the ramming
// achievement it reports.
#include "game/enemy/PlayerDamageMultiplier.h"

#include <gtest/gtest.h>

#include "tests/game/enemy/LevelFixture.h"
#include "tests/game/enemy/RecordingGameServices.h"

namespace {

class PlayerDamageMultiplierTest : public level_testing::LevelTest {
 protected:
  // The returned collider is handed straight to onTriggerEnter, so no physics contact is needed.
  // The multiplier sits on the same object as the collider.
  engine::Collider& enemy(float share) {
    auto& obj = world.createObject("Truck");
    obj.tag = "Enemy";
    obj.addComponent<PlayerDamageMultiplier>().dmgMult = share;
    return obj.addComponent<engine::BoxCollider>();
  }
};

TEST_F(PlayerDamageMultiplierTest,
       RammingCostsTheSharesOfTheMaximumAndStepsTheAchievementEachTime) {
  level_testing::RecordedServices services(world);
  Heli& heli = spawnHeli();
  frame();
  const float max = heli.MaxHealth();
  heli.onTriggerEnter(enemy(0.25f));
  EXPECT_FLOAT_EQ(heli.m_CurrentHealth, 0.75f * max);
  heli.onTriggerEnter(enemy(0.25f));
  heli.onTriggerEnter(enemy(0.25f));
  // Each hit takes a share of the maximum, not of what is left: three quarter hits leave 0.25,
  // where compounding would leave about 0.42.
  EXPECT_FLOAT_EQ(heli.m_CurrentHealth, 0.25f * max);
  ASSERT_EQ(services.calls.size(), 3u);
  for (const auto& call : services.calls) {
    EXPECT_EQ(call.kind, "increment");
    EXPECT_EQ(call.id, "RLtest_achievement_ramming");
    EXPECT_EQ(call.amount, 1.0);
  }
}

TEST_F(PlayerDamageMultiplierTest, TheDefaultShareMakesEveryRammingFatal) {
  EXPECT_EQ(PlayerDamageMultiplier().dmgMult, 1.0f);
  Heli& heli = spawnHeli();
  frame();
  heli.onTriggerEnter(enemy(1));
  frame();
  // A share of 1 uses up the full health in one contact. The count follows a further frame, which
  // gives the removal time to take effect.
  EXPECT_EQ(count("PlayerHeli"), 0);
}

}  // namespace
