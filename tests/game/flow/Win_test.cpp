// The level-won sequence: the extra life at once, the level marked won one second later.
#include "game/flow/Win.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;

namespace {

// Starts each test with 2 lives and a moving helicopter, so that both the extra life and the stop
// at the end of the level can be seen.
class WinTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GameManager::i = gm;
    GameManager::lives = 2;
    gm->Respawn(false);
    // Speed and velocity are made non-zero because the win is later expected to set them to zero.
    movement().speed = 14;
    movement().velocity = {2, 0, 5};
  }
  PlayerMovement& movement() { return *Heli::i->gameObject().getComponent<PlayerMovement>(); }
  engine::GameObject& startWin() {
    return world.createObject("LevelWon").addComponent<Win>().gameObject();
  }
};

TEST_F(WinTest, GivesALifeAtOnceAndEndsTheLevelOneSecondLater) {
  startWin();
  frame();
  EXPECT_EQ(GameManager::lives, 3);
  EXPECT_TRUE(noticeShown(GameManager::kLifeRewardNotice));
  EXPECT_FALSE(gm->isLevelComplete);

  // The checks at about 0.9 s and 1.1 s enclose the one-second mark, with room for frame rounding.
  seconds(0.9f);
  EXPECT_FALSE(gm->isLevelComplete);
  EXPECT_FALSE(gm->EndStats->activeSelf());

  seconds(0.2f);
  EXPECT_TRUE(gm->isLevelComplete);
  EXPECT_TRUE(gm->EndStats->activeSelf());
  EXPECT_TRUE(movement().joyReset);
  EXPECT_EQ(movement().speed, 0);
  EXPECT_EQ(movement().velocity, engine::vec3(0));
  EXPECT_EQ(GameManager::lives, 3) << "the second half gives nothing more";
}

TEST_F(WinTest, TheExtraLifeAtSixIsTakenBackByTheLevelManager) {
  GameManager::lives = 6;
  startWin();
  // Win raises 6 to 7 and the manager brings it back to 6 within this same frame.
  frame();
  EXPECT_EQ(GameManager::lives, 6);
}

TEST_F(WinTest, TheWaitStandsStillWhilePaused) {
  startWin();
  frame();
  gm->Pause();
  // Three times the wait passes while paused; afterwards nearly the full second is still to come,
  // hence the 1.1 s below.
  seconds(3);
  EXPECT_FALSE(gm->isLevelComplete);
  gm->Pause();
  seconds(1.1f);
  EXPECT_TRUE(gm->isLevelComplete);
}

TEST_F(WinTest, WithoutAHelicopterAtTheEndTheLevelIsNotMarkedWon) {
  gm->setEnabled(false);  // no respawn in between
  startWin();
  frame();
  // Destroyed only after the first frame, so the life has been given (2 + 1 = 3) and just the
  // second half finds no helicopter.
  engine::destroy(Heli::i->gameObject());
  seconds(1.2f);
  EXPECT_EQ(GameManager::lives, 3);
  EXPECT_FALSE(gm->isLevelComplete);
  EXPECT_FALSE(gm->EndStats->activeSelf());
}

TEST_F(WinTest, SwitchingTheObjectOffDuringTheWaitCancelsTheSecondHalf) {
  engine::GameObject& won = startWin();
  frame();
  // The first half has run by now; the time that follows is well past one second, so a wait that
  // survived the switch would have ended the level.
  won.setActive(false);
  seconds(1.5f);
  EXPECT_FALSE(gm->isLevelComplete);
}

}  // namespace
