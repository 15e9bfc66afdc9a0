// HUD statistics labels: the first flag set decides what the label shows.
#include "game/flow/StatsText.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/flow/Win.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;

namespace {

// Makes GameManager::i point to the fixture's manager, which the kills and deaths labels read
// their numbers from.
class StatsTextTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GameManager::i = gm;
  }
  // The flags are set while the object is still unborn, so StatsText starts with its final flags.
  // The text "scene text" marks a label that was never written to.
  engine::Text& label(bool isScore, bool isLives, bool isKills, bool isReplays) {
    auto& obj = world.createUnborn("Label");
    auto& text = obj.addComponent<engine::Text>();
    text.text = "scene text";
    auto& stats = obj.addComponent<StatsText>();
    stats.isScore = isScore;
    stats.isLives = isLives;
    stats.isKills = isKills;
    stats.isReplays = isReplays;
    world.bringToLife(obj);
    return text;
  }
};

TEST_F(StatsTextTest, EachFlagShowsItsNumberAndTheFirstFlagWins) {
  GameManager::lives = 3;
  gm->kills = 1234567;
  gm->deaths = 2;
  gm->setEnabled(false);  // keep the lives as set
  engine::Text& lives = label(false, true, false, false);
  engine::Text& kills = label(false, false, true, false);
  engine::Text& deaths = label(false, false, false, true);
  engine::Text& livesOverKills = label(false, true, true, true);
  // At 3 lives this label is empty: the first flag decides even when it has nothing to show, and
  // the kills do not step in.
  engine::Text& maxOverKills = label(true, false, true, false);
  engine::Text& none = label(false, false, false, false);
  frame();
  EXPECT_EQ(lives.text, "3");
  EXPECT_EQ(kills.text, "1234567") << "no grouping";
  EXPECT_EQ(deaths.text, "2");
  EXPECT_EQ(livesOverKills.text, "3");
  EXPECT_EQ(maxOverKills.text, "");
  EXPECT_EQ(none.text, "scene text");

  // New numbers after the first frame show that labels are refreshed and not filled once. Six
  // lives is also where the "MAX LIVES" text appears.
  GameManager::lives = 6;
  gm->kills = 5;
  frame();
  EXPECT_EQ(lives.text, "6");
  EXPECT_EQ(kills.text, "5");
  EXPECT_EQ(maxOverKills.text, "MAX LIVES");
}

TEST_F(StatsTextTest, MaxLivesLabelFollowsTheLevelWonExtraLife) {
  GameManager::lives = 5;
  gm->Respawn(false);
  engine::Text& max = label(true, false, false, false);
  frame();
  EXPECT_EQ(max.text, "");
  // Win adds one life, 5 + 1 = 6, and a single frame is enough for the label to follow.
  world.createObject("LevelWon").addComponent<Win>();
  frame();
  EXPECT_EQ(max.text, "MAX LIVES");
  EXPECT_EQ(GameManager::lives, 6);
}

TEST_F(StatsTextTest, KillsLabelStartedWithoutALevelManagerKeepsItsText) {
  GameManager::i.reset();
  engine::Text& kills = label(false, false, true, false);
  // This frame has to run while GameManager::i is empty, so that the label starts without a
  // manager. Putting the manager back afterwards does not revive it, even with 4 kills to show.
  frame();
  GameManager::i = gm;
  gm->kills = 4;
  frame();
  EXPECT_EQ(kills.text, "scene text");
}

}  // namespace
