// The level run manager: lives and the life reward, respawning, the boss watch and pause.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;

namespace {

enum class HeliState { Flying, Falling, Gone };

struct RewardCase {
  const char* name;
  int lives;
  int score;
  HeliState heli;
  int livesAfter;
  bool granted;
};

class RewardTest : public FlowTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, GrantsAtThresholdAndCapsAtSix) {
  const RewardCase& c = GetParam();
  if (c.heli != HeliState::Gone) {
    gm->Respawn(false);
    ASSERT_TRUE(Heli::i.alive());
    Heli::i->dead = c.heli == HeliState::Falling;
  }
  GameManager::lives = c.lives;
  GameManager::score = c.score;

  gm->Reward();

  EXPECT_EQ(GameManager::lives, c.livesAfter);
  EXPECT_EQ(GameManager::score, c.granted ? 0 : c.score);
  EXPECT_EQ(noticeShown(GameManager::kLifeRewardNotice), c.granted);
  if (c.heli != HeliState::Gone) {
    const bool auraExpected = c.granted && c.heli == HeliState::Flying;
    EXPECT_EQ(aura().enabled(), auraExpected);
    EXPECT_FLOAT_EQ(aura().time, auraExpected ? 10.0f : 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LifeReward, RewardTest,
    ::testing::Values(RewardCase{"TwoLivesFlying", 2, 250000, HeliState::Flying, 5, true},
                      RewardCase{"FourLivesCappedInTheSameCall", 4, 250000, HeliState::Flying, 6,
                                 true},
                      RewardCase{"FiveLivesWaits", 5, 300000, HeliState::Flying, 5, false},
                      RewardCase{"BelowThreshold", 1, 249999, HeliState::Flying, 1, false},
                      RewardCase{"FallingGetsFourNoAura", 1, 250000, HeliState::Falling, 5, true},
                      RewardCase{"NoHelicopterGetsFour", 0, 260000, HeliState::Gone, 4, true},
                      RewardCase{"CapWithoutReward", 9, 0, HeliState::Gone, 6, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, FirstSpawnPutsTheChosenHelicopterUnderTheParentAtTheSpawnPoint) {
  GameManager::lives = 2;
  gm->Respawn(false);
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_EQ(Heli::i->transform().parent(), gm->playerParent.get());
  EXPECT_EQ(Heli::i->transform().position(), gm->playerSpawn->position());
  EXPECT_EQ(Heli::i->gameObject().name, "TestHeli(Clone)");
  EXPECT_EQ(GameManager::lives, 2) << "the first spawn of a run costs no life";
  EXPECT_FALSE(noticeShown(GameManager::kRespawnNotice));
}

TEST_F(FlowTest, ChoiceOutsideTheListFallsBackToTheFirstHelicopter) {
  GameManager::currentPlayer = 7;
  gm->Respawn(false);
  EXPECT_TRUE(Heli::i.alive());
  EXPECT_EQ(GameManager::currentPlayer, 0);
}

TEST_F(FlowTest, MissingHelicopterRespawnsWhileLivesRemain) {
  GameManager::lives = 2;
  gm->getLifeUI->setActive(true);
  frame();
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_EQ(GameManager::lives, 1);
  EXPECT_TRUE(noticeShown(GameManager::kRespawnNotice));
  EXPECT_FALSE(gm->getLifeUI->activeSelf());

  engine::Ref<Heli> first = Heli::i;
  engine::destroy(Heli::i->gameObject());
  frame();  // the destruction takes effect at the end of this frame
  frame();
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_FALSE(first.alive());
  EXPECT_EQ(GameManager::lives, 0);

  engine::destroy(Heli::i->gameObject());
  frame();
  frame();
  EXPECT_FALSE(Heli::i.alive()) << "no life left: nothing replaces the helicopter";
  EXPECT_EQ(GameManager::lives, 0);
}

TEST_F(FlowTest, LosingTheHelicopterAtFiveLivesRespawnsAndRewardsInOneFrame) {
  GameManager::lives = 5;
  gm->Respawn(false);
  GameManager::score = 250000;
  frame();
  EXPECT_EQ(GameManager::lives, 5) << "at five lives the bar fills but nothing is granted";

  engine::destroy(Heli::i->gameObject());
  frame();
  frame();
  EXPECT_EQ(GameManager::lives, 6);
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_TRUE(noticeShown(GameManager::kRespawnNotice));
  EXPECT_TRUE(noticeShown(GameManager::kLifeRewardNotice));
  EXPECT_TRUE(aura().enabled()) << "the aura goes to the new helicopter";
}

TEST_F(FlowTest, RewardWithNoLifeAndNoHelicopterRespawnsNextFrameWithThree) {
  GameManager::lives = 0;
  GameManager::score = 250000;
  frame();
  EXPECT_EQ(GameManager::lives, 4);
  EXPECT_FALSE(Heli::i.alive());
  frame();
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_EQ(GameManager::lives, 3);
}

TEST_F(FlowTest, BossKeepsTheHelipadHiddenEvenAfterItIsGone) {
  auto& helipad = world.createObject("Helipad");
  gm->helipad = &helipad;
  frame();
  EXPECT_TRUE(helipad.activeSelf());

  auto& bossObject = world.createObject("BOSS");
  frame();  // found
  EXPECT_EQ(gm->boss.get(), &bossObject);
  frame();  // hidden in the first frame after the boss is known
  EXPECT_FALSE(helipad.activeSelf());

  engine::destroy(bossObject);
  frame();
  frame();
  EXPECT_FALSE(gm->boss.alive());
  EXPECT_FALSE(helipad.activeSelf());
}

TEST_F(FlowTest, PauseTwiceRunsTimeAgainAndAgainstAStoppedClockResumesIt) {
  gm->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(gm->OnPause);
  gm->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(gm->OnPause);

  engine::Time::setTimeScale(0);  // an end screen stopped time
  gm->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(gm->OnPause);
}

}  // namespace
