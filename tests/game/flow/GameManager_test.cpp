// The level run manager: lives and the life reward, respawning, the boss watch and pause.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/ReplayCounter.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;

namespace {

// Drives a live GameManager built by the fixture through its lives, respawn, reward, boss, pause
// and scene-load rules. Tests write the static counters or the encrypted store first, then call
// one method directly or run whole frames, and read the results back from the statics, the notices
// and Heli::i. Calling a method directly isolates one rule, while a frame also lets the manager's
// own update replace a lost helicopter and grant the reward. Counters are therefore written after
// any set-up spawn and just before the step under test. The later tests add a list of level
// templates and enter through OnLevelFinishedLoading.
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

// Reward() is called directly because a whole frame would also respawn in the cases without a
// helicopter and change the life count being checked.
TEST_P(RewardTest, GrantsAtThresholdAndCapsAtSix) {
  const RewardCase& c = GetParam();
  if (c.heli != HeliState::Gone) {
    gm->Respawn(false);
    ASSERT_TRUE(Heli::i.alive());
    // A spawned helicopter is alive, so the falling state has to be forced after Respawn() and
    // before Reward() looks at it.
    Heli::i->dead = c.heli == HeliState::Falling;
  }
  GameManager::lives = c.lives;
  GameManager::score = c.score;

  gm->Reward();

  EXPECT_EQ(GameManager::lives, c.livesAfter);
  EXPECT_EQ(GameManager::score, c.granted ? 0 : c.score);
  EXPECT_EQ(noticeShown(GameManager::kLifeRewardNotice), c.granted);
  if (c.heli != HeliState::Gone) {
    // The aura needs both a granted reward and a helicopter that is still flying; in the other
    // cases its timer has to stay at 0, not merely its enabled flag.
    const bool auraExpected = c.granted && c.heli == HeliState::Flying;
    EXPECT_EQ(aura().enabled(), auraExpected);
    EXPECT_FLOAT_EQ(aura().time, auraExpected ? 10.0f : 0.0f);
  }
}

// A flying helicopter gets three lives and the aura, a falling or absent one gets four lives: 2 +
// 3 = 5, 1 + 4 = 5, 0 + 4 = 4. The cap of six is applied in the same call, so 4 + 3 = 7 ends as 6,
// and it also cuts 9 to 6 when no reward is due. The threshold of 250000 is inclusive, and five
// lives hold the reward back whatever the score.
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

// The fixture lists one template, so index 7 is out of range; the static itself is corrected to 0,
// not just the lookup.
TEST_F(FlowTest, ChoiceOutsideTheListFallsBackToTheFirstHelicopter) {
  GameManager::currentPlayer = 7;
  gm->Respawn(false);
  EXPECT_TRUE(Heli::i.alive());
  EXPECT_EQ(GameManager::currentPlayer, 0);
}

TEST_F(FlowTest, MissingHelicopterRespawnsWhileLivesRemain) {
  GameManager::lives = 2;
  // Shown beforehand so that the respawn has a panel to hide.
  gm->getLifeUI->setActive(true);
  frame();
  ASSERT_TRUE(Heli::i.alive());
  EXPECT_EQ(GameManager::lives, 1);
  EXPECT_TRUE(noticeShown(GameManager::kRespawnNotice));
  EXPECT_FALSE(gm->getLifeUI->activeSelf());

  // The Ref follows the first helicopter, which lets the test tell a real replacement from the old
  // object still being there.
  engine::Ref<Heli> first = Heli::i;
  engine::destroy(Heli::i->gameObject());
  frame();  // the destruction takes effect at the end of this frame
  // First update that finds no helicopter: it spends the last life, 1 to 0, on a new one. A single
  // frame would still see the old one.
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

// The order inside a frame matters: the respawn comes first and takes 5 to 4, which makes the
// reward possible, then 4 + 3 = 7 is capped at 6. Were the reward tried first, five lives would
// block it and the frame would end at 4.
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

// With zero lives the first frame cannot respawn, but the reward still grants the four lives due
// without a helicopter. The second frame then spends one of them: 4 - 1 = 3.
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

TEST_F(FlowTest, GiftBarFillsTowardTheRewardOnlyUpToFiveLives) {
  auto& bar = world.createObject("GiftBar").addComponent<engine::Image>();
  gm->giftSlider = &bar;
  // With a helicopter present, update() has no reason to spend a life of the first case on a
  // replacement.
  gm->Respawn(false);
  // The fill is score / 250000, held at 1: 125000 gives 0.5 and 400000 gives 1. At six lives the
  // bar is empty whatever the score. None of the rows meets the reward conditions, so update()
  // leaves the numbers as set.
  const struct {
    int lives, score;
    float fill;
  } cases[] = {{2, 125000, 0.5f}, {5, 400000, 1.0f}, {6, 125000, 0.0f}, {1, 0, 0.0f}};
  for (const auto& c : cases) {
    GameManager::lives = c.lives;
    GameManager::score = c.score;
    gm->update();
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.fill) << c.lives << " lives, score " << c.score;
  }
}

TEST_F(FlowTest, HelicopterLostWithNoLifeLeftShowsTheExtraLifePanelWithTheAdLivesLeft) {
  // The label is not assigned to the manager; it is reached as a child of the panel, so it has to
  // be created under it.
  auto& label =
      world.createObject("Count", &gm->getLifeUI->transform()).addComponent<engine::Text>();
  gm->lifeAdCount = 2;
  GameManager::lives = 1;
  gm->InitUI();
  EXPECT_FALSE(gm->getLifeUI->activeSelf());
  GameManager::lives = 0;
  gm->InitUI();
  EXPECT_TRUE(gm->getLifeUI->activeSelf());
  EXPECT_EQ(label.text, "2");
}

// The boss is recognised by its object name. Hiding the helipad is one-way here: losing the boss
// clears the reference but does not bring the pad back.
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

// The clock and OnPause are flipped independently. Starting from scale 0 with OnPause false, one
// call gives scale 1 and OnPause true, so neither value can be derived from the other.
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

namespace {

// Adds three level templates to the running fixture. They stand at z 0, 100 and 200, so the
// position of a built level shows which template it came from and that its own place was kept.
class SceneLoadedTest : public FlowTest {
 protected:
  void SetUp() override {
    // The base set-up creates gm, so it has to run before the level list can be attached.
    FlowTest::SetUp();
    for (int l = 0; l < 3; ++l) {
      levelTemplates.push_back(engine::World::createTemplate("Level" + std::to_string(l)));
      levelTemplates.back()->transform().setPosition({0, 0, 100.0f * l});
      levels->levelPrefabs.emplace_back(levelTemplates.back().get());
    }
    gm->LevelSelectionSO = levels;
  }
  // Owns the templates; the selection list just refers to them.
  std::vector<std::unique_ptr<engine::GameObject>> levelTemplates;
  std::shared_ptr<LevelSelectionSO> levels = std::make_shared<LevelSelectionSO>();
};

TEST_F(SceneLoadedTest, LoadsTheRunBuildsTheChosenLevelAndSpawnsTheHelicopter) {
  engine::EncryptedPrefs::setInt("Lives", 3);
  engine::EncryptedPrefs::setInt("CurrentLevel", 2);
  // A stopped clock, a set pause flag and no ad lives are the opposite of what a fresh run needs,
  // so the checks below can pass only if the load resets them.
  engine::Time::setTimeScale(0);
  gm->OnPause = true;
  gm->lifeAdCount = 0;

  gm->OnLevelFinishedLoading(world.activeScene());

  EXPECT_EQ(GameManager::i.get(), gm);
  EXPECT_EQ(gm->lifeAdCount, 3);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(gm->OnPause);
  EXPECT_EQ(GameManager::lives, 3) << "the first spawn costs no life";
  // The test stores no missile count, so 50 is the amount a run starts with.
  EXPECT_EQ(GameManager::missilesAmount, 50);
  engine::GameObject* level = world.find("Level2(Clone)");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->transform().position(), engine::vec3(0, 0, 200))
      << "at the template's own place";
  EXPECT_TRUE(Heli::i.alive());
  // The highest index, not the number of levels: three templates give 2.
  EXPECT_EQ(gm->lvlCount, 2);
  // Loading subscribes one handler to each event, and disabling the manager has to take both off
  // again.
  EXPECT_EQ(gm->onHeliDead.size(), 1u);
  EXPECT_EQ(gm->onHighscore.size(), 1u);

  gm->setEnabled(false);
  EXPECT_EQ(gm->onHeliDead.size(), 0u) << "the way out unsubscribes";
  EXPECT_EQ(gm->onHighscore.size(), 0u);
}

// The stored index is clamped to 0..2 and the static follows: 3 becomes 2 and -4 becomes 0. The
// two passes build differently named levels, so a leftover from the first cannot satisfy the
// second.
TEST_F(SceneLoadedTest, StoredLevelOutsideTheListPlaysTheNearestLevel) {
  for (auto [stored, built] : {std::pair{3, 2}, std::pair{-4, 0}}) {
    engine::EncryptedPrefs::setInt("CurrentLevel", stored);
    gm->OnLevelFinishedLoading(world.activeScene());
    EXPECT_NE(world.find("Level" + std::to_string(built) + "(Clone)"), nullptr) << stored;
    EXPECT_EQ(GameManager::currentLevel, built);
  }
}

TEST_F(SceneLoadedTest, HelicopterDestroyedRaisesTheDeathHandlerThatShowsThePanel) {
  engine::EncryptedPrefs::setInt("Lives", 0);
  gm->OnLevelFinishedLoading(world.activeScene());
  // Raised by hand while the helicopter still exists, so this checks the handler subscribed by the
  // load, not how a loss is noticed.
  gm->onHeliDead.raise();
  EXPECT_TRUE(gm->getLifeUI->activeSelf());
}

TEST_F(SceneLoadedTest, ABossOfTheSceneItselfHidesTheHelipadAtOnce) {
  auto& helipad = world.createObject("Helipad");
  gm->helipad = &helipad;
  // Created before the load, unlike a boss that turns up mid-run, so no frame is needed before the
  // pad is hidden.
  world.createObject("BOSS");
  gm->OnLevelFinishedLoading(world.activeScene());
  EXPECT_FALSE(helipad.activeSelf());
}

TEST_F(SceneLoadedTest, LeavingForTheNextLevelOrTheMenu) {
  gm->OnLevelFinishedLoading(world.activeScene());
  GameManager::currentLevel = 2;
  gm->OnPause = true;
  engine::Time::setTimeScale(0);
  gm->LoadNextScene();
  // Moving on from the last index is not clamped: 2 + 1 = 3 is the value the menu reads as its
  // coming-soon state, while a level run would clamp it back to 2.
  EXPECT_EQ(GameManager::currentLevel, 3) << "left at the number of templates";
  EXPECT_FALSE(gm->OnPause);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The counters start above zero so that a reset can be seen: the deaths go 4 to 0 and the immortal
// streak 3 to 0, whereas the replay count goes up, 2 to 3.
TEST_F(SceneLoadedTest, RestartResetsTheStreakCountersButKeepsTheRun) {
  ReplayCounter::replay = 2;
  OneSittingCounter::diedTimes = 4;
  Heli::immortal = 3;
  GameManager::lives = 5;
  gm->OnPause = true;
  gm->Restart();
  EXPECT_EQ(ReplayCounter::replay, 3);
  EXPECT_EQ(OneSittingCounter::diedTimes, 0);
  EXPECT_EQ(Heli::immortal, 0);
  EXPECT_FALSE(gm->OnPause);
  EXPECT_EQ(GameManager::lives, 5);
}

}  // namespace
