// The kill chain: its window, its bonus table and what the HUD shows.
#include "game/enemy/Combo.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/enemy/LevelFixture.h"
#include "tests/game/enemy/RecordingGameServices.h"

namespace {
using level_testing::kFrame;

// Plays kills and frame steps against a live combo and reads back its counter, the static score
// and the HUD parts. A kill is an off-and-on switch of the component, and the frames between two
// kills decide whether they chain. SetUp already runs one frame, which clears the kill counted at
// creation, so each test begins with an idle combo.
class ComboTest : public level_testing::LevelTest {
 protected:
  void SetUp() override {
    combo = &makeCombo();
    multiplier = combo->gameObject().getComponent<engine::Text>();
    bonus = combo->transform().child(0)->gameObject().getComponent<engine::Text>();
    background = combo->backgroundGraphic.get();
    frame();
  }
  // What a counted kill does to the combo.
  void kill() {
    // Switching on is what counts the kill. Switching off first makes it a change even while a
    // running chain keeps the combo enabled.
    combo->setEnabled(false);
    combo->setEnabled(true);
  }
  // Adding a half before the cast rounds to the nearest frame, so 1.9 s at 60 frames per second
  // gives 114 frames even if the float quotient falls just short.
  void wait(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  Combo* combo = nullptr;
  engine::Text* multiplier = nullptr;
  engine::Text* bonus = nullptr;
  engine::GameObject* background = nullptr;
};

TEST_F(ComboTest, StartsIdleAfterTheChainOfOneItsCreationCounted) {
  EXPECT_EQ(Combo::i.get(), combo);
  EXPECT_FALSE(combo->enabled());
  EXPECT_EQ(combo->ComboMultiplier, 0);
  EXPECT_FALSE(multiplier->enabled());
  EXPECT_FALSE(bonus->enabled());
  EXPECT_FALSE(background->activeSelf());
  EXPECT_EQ(GameManager::score, 0);
}

TEST_F(ComboTest, SingleKillPaysNothingAndShowsNothing) {
  kill();
  frame();
  EXPECT_EQ(combo->ComboMultiplier, 1);
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_FALSE(multiplier->enabled());
  EXPECT_FALSE(bonus->enabled());
  EXPECT_FALSE(background->activeSelf());
}

TEST_F(ComboTest, KillsWithinTheWindowChainAndALateOneStartsAgain) {
  kill();
  wait(1.9f);
  kill();
  frame();
  EXPECT_EQ(GameManager::score, 250);
  EXPECT_TRUE(multiplier->enabled());
  EXPECT_EQ(multiplier->text, "x2");
  EXPECT_TRUE(bonus->enabled());
  EXPECT_EQ(bonus->text, "+250");
  EXPECT_TRUE(background->activeSelf());

  // The bonus text stays until the chain ends, a little over 2 s after its last kill.
  wait(1.95f);
  // One frame plus 117 is 118 frames, about 1.97 s after the second kill, so the chain still runs.
  // The next 6 frames bring it to about 2.07 s and end it.
  EXPECT_TRUE(bonus->enabled());
  EXPECT_TRUE(combo->enabled());
  wait(0.1f);
  EXPECT_FALSE(combo->enabled());
  EXPECT_EQ(combo->ComboMultiplier, 0);
  EXPECT_FALSE(multiplier->enabled());
  EXPECT_FALSE(bonus->enabled());
  EXPECT_FALSE(background->activeSelf());

  wait(0.45f);  // 2.5 s after the second kill
  kill();
  frame();
  EXPECT_EQ(combo->ComboMultiplier, 1);
  EXPECT_EQ(GameManager::score, 250);
}

TEST_F(ComboTest, BonusGrowsWithTheChainAsTheTableSays) {
  // Points of the m-th kill of one chain, m = 1..35.
  const int table[] = {0,    250,  250,  250,  500,  500,   500,   500,   500,   1000,  1000, 1000,
                       1000, 1000, 2000, 2000, 2000, 2000,  2000,  5000,  5000,  5000,  5000, 5000,
                       5000, 5000, 5000, 5000, 5000, 10000, 10000, 10000, 10000, 10000, 10000};
  for (int m = 1; m <= 35; ++m) {
    const int before = GameManager::score;
    kill();
    // Score and bonus text are read before any frame, as the kill itself writes them. The
    // multiplier text is read only after the frame below.
    EXPECT_EQ(GameManager::score - before, table[m - 1]) << m;
    EXPECT_EQ(Combo::Bonus(m), table[m - 1]) << m;
    if (m > 1) {
      EXPECT_EQ(bonus->text, "+" + std::to_string(table[m - 1])) << m;
    }
    frame();
    EXPECT_EQ(multiplier->text, m > 1 ? "x" + std::to_string(m) : "") << m;
  }
  EXPECT_TRUE(bonus->enabled());
}

TEST_F(ComboTest, EveryKillFromTheThirtiethUnlocksTheConfiguredComboAchievement) {
  level_testing::RecordedServices services(world);
  for (int m = 1; m <= 29; ++m) kill();
  EXPECT_TRUE(services.calls.empty());
  for (int m = 30; m <= 32; ++m) kill();
  // Kills 30, 31 and 32 give one call apiece: the unlock is sent again, not just once.
  ASSERT_EQ(services.calls.size(), 3u);
  for (const auto& call : services.calls) {
    EXPECT_EQ(call.kind, "unlock");
    EXPECT_EQ(call.id, "RLtest_achievement_combo30");
    EXPECT_EQ(call.amount, 100.0);
  }
}

TEST_F(ComboTest, SignedOutPlayerStillGetsTheBonusButNoAchievement) {
  level_testing::RecordedServices services(world);
  services.user.signedIn = false;
  // Emptied first, so that the message found below can only come from these kills.
  engine::log::clearCaptured();
  for (int m = 1; m <= 30; ++m) kill();
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(engine::log::contains("User not authenticated"));
  // The first kill pays 0, so the sum covers kills 2 to 30: 750 + 2500 + 5000 + 10000 + 50000 +
  // 10000 = 78250.
  EXPECT_EQ(GameManager::score, 3 * 250 + 5 * 500 + 5 * 1000 + 5 * 2000 + 10 * 5000 + 10000);
}

TEST_F(ComboTest, WithoutAGameServicesManagerTheBonusIsStillPaid) {
  for (int m = 1; m <= 30; ++m) kill();
  EXPECT_EQ(GameManager::score, 3 * 250 + 5 * 500 + 5 * 1000 + 5 * 2000 + 10 * 5000 + 10000);
}

TEST_F(ComboTest, PausedGameFreezesTheWindow) {
  kill();
  engine::Time::setTimeScale(0);
  // Frames go on but scaled time stands still, so the countdown keeps its full 2 s and the next
  // kill counts as the second, worth 250.
  wait(5);
  EXPECT_TRUE(combo->enabled());
  EXPECT_NEAR(Combo::countdown(), 2.0f, 1e-4f);
  engine::Time::setTimeScale(1);
  kill();
  EXPECT_EQ(GameManager::score, 250);
}

TEST_F(ComboTest, ComboStartedDisabledLosesItsFirstKill) {
  // Why the combo must be placed enabled: its first-frame reset then follows the first kill.
  engine::ProcessState::reset();
  auto& obj = world.createUnborn("LateCombo");
  obj.addComponent<engine::Text>();
  auto& late = obj.addComponent<Combo>();
  // Must come before the object is brought to life, or its creation would already count as a kill.
  late.setEnabled(false);
  world.bringToLife(obj);
  late.setEnabled(true);  // a kill
  frame();
  EXPECT_EQ(late.ComboMultiplier, 0);
  EXPECT_FALSE(late.enabled());
}

}  // namespace
