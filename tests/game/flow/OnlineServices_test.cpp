// What the level run and the menu ask of the ad service and the game-services manager.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/Services.h"
#include "game/flow/MainMenuManager.h"
#include "game/services/GPGManager.h"
#include "game/services/GoogleAdsManager.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;
using namespace std::chrono_literals;

namespace {

// Checks the requests that the level run and the menu send to the local game and ad services,
// observed through captured log lines and the high-score event. Services run on a manual clock and
// post their answers to the main-thread queue, so a test makes a request, calls answer() and only
// then looks at the result. Sign-in and start-up loads have to be answered before the request
// under test is made.
class OnlineServicesTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    engine::mainThread::clear();
    engine::services::LocalGameServicesSettings games;
    games.latency = 100ms;
    games.clock = clock;
    engine::services::configureGameServices(games);
    engine::services::LocalAdSettings ads;
    ads.latency = 100ms;
    ads.clock = clock;
    engine::services::configureAds(ads);
    // Cleared last, so that lines logged during set-up are not counted by a test.
    engine::log::clearCaptured();
  }
  void TearDown() override {
    engine::services::reset();
    // After the services are reset, answers still waiting in the queue are dropped and cannot run
    // in the next test.
    engine::mainThread::clear();
  }
  // The SDKs answer, and the next frame hands their answers to the game.
  void answer() {
    // Twice the 100 ms latency set above, so a pending request is due when the services settle.
    clock->advance(200ms);
    engine::services::settle();
    frame();
  }
  static int logged(std::string_view text) {
    int n = 0;
    // Compares the whole line, so a longer message containing the text is not counted.
    for (const auto& line : engine::log::captured()) n += line.text == text;
    return n;
  }

  std::shared_ptr<engine::services::ManualClock> clock =
      std::make_shared<engine::services::ManualClock>();
};

TEST_F(OnlineServicesTest, HighScoreAboveFiveMillionUnlocksItsAchievement) {
  world.createObject("GPGManager").addComponent<GPGManager>();
  answer();  // signed in
  GameManager::highScore = 4999999;
  gm->UnlockHighscore();
  answer();
  EXPECT_EQ(logged("Achievement unlocked!"), 0);

  // The limit is inclusive: 4999999 unlocks nothing, 5000000 does.
  GameManager::highScore = 5000000;
  gm->UnlockHighscore();
  answer();
  EXPECT_EQ(logged("Achievement unlocked!"), 1);
}

TEST_F(OnlineServicesTest, TheHighScoreEventIsRaisedAtTheStartOfARunAndAtEveryChange) {
  gm->OnLevelFinishedLoading(world.activeScene());
  int raised = 0;
  // Added before the first frame, since that is when the starting high score is announced. After
  // that an unchanged score stays silent and a gain of 1000 raises the event once more.
  gm->onHighscore.add(&raised, "count", [&raised] { ++raised; });
  frame();
  EXPECT_EQ(raised, 1);
  frame();
  EXPECT_EQ(raised, 1);
  GameManager::highScore += 1000;
  frame();
  EXPECT_EQ(raised, 2);
}

TEST_F(OnlineServicesTest, LosingTheHelicopterLoadsARewardedAdForThePanel) {
  world.createObject("GoogleAdsManager").addComponent<GoogleAdsManager>();
  answer();
  // Loading done while the ad manager starts may log the same line, so the log is emptied before
  // InitUI() is called.
  engine::log::clearCaptured();
  gm->InitUI();
  EXPECT_EQ(logged("Loading the rewarded ad."), 1);
}

TEST_F(OnlineServicesTest, QuittingFromTheMenuStoresTheSelectionAndCommitsTheCloudSave) {
  world.createObject("GPGManager").addComponent<GPGManager>();
  answer();
  auto& menuObject = world.createObject("MainMenuManager");
  menuObject.addComponent<MainMenuManager>();
  answer();  // the cloud load asked for at start-up
  // Changes just the static; the store gets 3 when the menu handles the quit.
  GameManager::currentLevel = 3;
  world.quit();
  for (int step = 0; step < 3; ++step) {  // open the saved game, then commit it
    clock->advance(1s);
    engine::services::settle();
    // No frame runs after the quit, so the queue is drained by hand; without that the answer to
    // opening the saved game would not lead on to the commit.
    engine::mainThread::drain();
  }
  EXPECT_EQ(engine::EncryptedPrefs::getInt("CurrentLevel", -1), 3);
  EXPECT_EQ(logged("Data successfully saved to cloud"), 1);
}

}  // namespace
