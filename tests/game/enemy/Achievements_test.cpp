// The flawless-streak achievement reaches the game services with its configured identifier
// when the level-end pickup finishes a fifth level in a row without a death. (The combo's and
// the ramming's are in their own components' tests.)
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/enemy/HitFlash.h"
#include "game/flow/PowerupManager.h"
#include "tests/game/enemy/LevelFixture.h"
#include "tests/game/enemy/RecordingGameServices.h"

namespace {

class StreakAchievementTest : public level_testing::LevelTest {
 protected:
  void finishLevel(int streakBefore, int deaths) {
    makeLevelManager().deaths = deaths;
    Heli::immortal = streakBefore;
    Heli& heli = spawnHeli();
    heli.gameObject().addComponent<HitFlash>();
    auto& body = heli.gameObject().addComponent<engine::SphereCollider>();
    auto& pickup = world.createUnborn("PickupEndLevel");
    pickup.addComponent<PowerupManager>().powerupType = PowerupType::EndLevel;
    world.bringToLife(pickup);
    frame();
    pickup.getComponent<PowerupManager>()->onTriggerEnter(body);
  }
};

TEST_F(StreakAchievementTest, FifthFlawlessLevelUnlocksTheConfiguredStreakAchievement) {
  level_testing::RecordedServices services(world);
  finishLevel(4, 0);
  EXPECT_EQ(Heli::immortal, 5);
  ASSERT_EQ(services.calls.size(), 1u);
  EXPECT_EQ(services.calls[0].kind, "unlock");
  EXPECT_EQ(services.calls[0].id, "RLtest_achievement_flawless_streak");
}

TEST_F(StreakAchievementTest, FourthFlawlessLevelUnlocksNothing) {
  level_testing::RecordedServices services(world);
  finishLevel(3, 0);
  EXPECT_EQ(Heli::immortal, 4);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(StreakAchievementTest, LevelWithADeathAddsNothingToTheStreak) {
  level_testing::RecordedServices services(world);
  finishLevel(4, 1);
  EXPECT_EQ(Heli::immortal, 4);
  EXPECT_TRUE(services.calls.empty());
}

}  // namespace
