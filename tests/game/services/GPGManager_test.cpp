// The game-services manager over the game-services stand-in: sign-in and score texts on the
// label, achievements, the high-score start step, the cloud saved game's merge and commit,
// and the answers that come after the menu is gone.
#include "game/services/GPGManager.h"

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/services/CloudFiles.h"
#include "engine/services/Services.h"
#include "engine/storage/Config.h"
#include "game/flow/GameManager.h"
#include "game/services/GPGMenuButtons.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace engine;
using namespace engine::services;
using namespace std::chrono_literals;

namespace {

constexpr const char* kRamming = "ram-id";

class GPGManagerTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    ProcessState::reset();
    mainThread::clear();
    settings.dataDir = dir;
    settings.latency = 100ms;
    settings.achievementSteps = {{kRamming, 3}};
    settings.clock = clock;
    configureGameServices(settings);
    EncryptedPrefs::initialize(Config::text("store.password"), Config::text("store.saveSlotSalt"));
    msg = &world.createObject("Msg").addComponent<Text>();
  }
  void TearDown() override {
    // The services go before the main-thread queue is cleared, so that nothing they still hand
    // over stays queued for the next test.
    services::reset();
    mainThread::clear();
    ProcessState::reset();
    StorageTest::TearDown();
  }

  GPGManager& createManager(bool withMsg = true) {
    auto& obj = world.createUnborn("GPGManager");
    auto& manager = static_cast<GPGManager&>(obj.addComponent(componentType<GPGManager>()));
    // The label has to be set before the object comes to life, because the sign-in starts right
    // then and its answer is written there.
    if (withMsg) manager.msg = msg;
    world.bringToLife(obj);
    return manager;
  }
  void pass(std::chrono::milliseconds by) {
    clock->advance(by);
    services::settle();
    world.frame(0.01f);
  }
  void answer() { pass(settings.latency); }
  // Until the chain of requests and answers has run out.
  void answerAll() {
    // An answer may trigger the next request, so one pass is not enough. The limit of 20 rounds
    // turns an endless chain into a test failure and not a hang.
    for (int round = 0; round < 20; ++round) {
      answer();
      if (sdk().pendingAnswers() == 0) return;
    }
    ADD_FAILURE() << "the answers never ran out";
  }
  GPGManager& signedInManager() {
    auto& m = createManager();
    answer();
    EXPECT_EQ(msg->text, "Logged in!");
    // Drops the lines logged so far, so that the counts in a test cover only its own requests.
    log::clearCaptured();
    return m;
  }
  LocalGameServices& sdk() { return *localGameServices(); }
  // Counts lines at info level whose whole text matches, so a longer message or an error with the
  // same words does not add to it.
  int count(std::string_view text) {
    int n = 0;
    for (auto& line : log::captured()) n += line.text == text && line.level == LogLevel::Info;
    return n;
  }
  // What the cloud holds, written as the SDK would have it from an earlier commit.
  void putInCloud(const std::string& content) {
    // The callback fills this local by reference, so the answer has to arrive before the function
    // returns. A commit needs the metadata from the open, hence two round trips.
    std::optional<SavedGameMetadata> game;
    sdk().savedGame()->openWithAutomaticConflictResolution(
        Config::text("store.saveSlotSalt"), DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& g) { game = g; });
    answer();
    ASSERT_TRUE(game);
    sdk().savedGame()->commitUpdate(*game, SavedGameMetadataUpdate::empty(),
                                    {content.begin(), content.end()}, nullptr);
    answer();
  }
  std::string cloudContent() {
    // The question mark stays if no read ever answers, which tells that failure apart from a saved
    // game that is empty.
    std::string content = "?";
    sdk().savedGame()->openWithAutomaticConflictResolution(
        Config::text("store.saveSlotSalt"), DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& g) {
          // The read is asked for inside the answer to the open, so its own answer needs another
          // trip. This is why answer() is called twice below.
          sdk().savedGame()->readBinaryData(g, [&](SavedGameRequestStatus, const auto& data) {
            content.assign(data.begin(), data.end());
          });
        });
    answer();
    answer();
    return content;
  }
  void spitCorruptSave() {
    auto file = dir / "cloud/saves" /
                (CloudFiles::encodeName(Config::text("store.saveSlotSalt")) + ".json");
    std::filesystem::create_directories(file.parent_path());
    writeFile(file, "{torn");
  }
  void setLocal(std::initializer_list<std::pair<const char*, int>> values) {
    for (auto& [k, v] : values) EncryptedPrefs::setInt(k, v);
  }

  // The test and the services share this one clock, so advancing it here is what makes answers
  // fall due.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  LocalGameServicesSettings settings;
  World world;
  Text* msg = nullptr;
};

TEST_F(GPGManagerTest, CreationSignsInAndTheLabelShowsTheAnswer) {
  auto& m = createManager();
  EXPECT_TRUE(GPGManager::i == &m);
  EXPECT_TRUE(msg->text.empty()) << "the answer comes later";
  answer();
  EXPECT_EQ(msg->text, "Logged in!");
  EXPECT_TRUE(gameServices().localUser().authenticated());

  settings.signedOut = true;
  configureGameServices(settings);
  // Ends the signed-in service, so the next manager signs in afresh under the signed-out setting.
  services::shutdown();
  createManager();
  answer();
  EXPECT_EQ(msg->text, "Login failed!");
}

TEST_F(GPGManagerTest, ASignInAnswerAfterTheLabelIsGoneWritesNothing) {
  createManager();
  // The label goes while the sign-in is still under way. The answer must then cope with a missing
  // label and still leave the player signed in.
  destroy(msg->gameObject());
  world.frame(0.01f);
  answer();
  EXPECT_TRUE(gameServices().localUser().authenticated());
}

TEST_F(GPGManagerTest, ALaterManagerTakesOverAndDoesNotSignInAgain) {
  Ref<GPGManager> first = &signedInManager();
  // A marker text on the label: any further sign-in answer would overwrite it.
  msg->text = "menu";
  auto& second = createManager();
  answer();
  EXPECT_EQ(msg->text, "menu") << "already signed in: no new sign-in";
  EXPECT_TRUE(GPGManager::i == &second);
  EXPECT_FALSE(first.alive()) << "one manager at a time";
  EXPECT_TRUE(second.gameObject().scene()->keptAcrossLoads);
}

TEST_F(GPGManagerTest, ThePlayerNotSignedIn) {
  settings.signedOut = true;
  configureGameServices(settings);
  auto& m = createManager();
  answer();
  log::clearCaptured();
  m.UnlockAchievement("combo-id");
  m.IncrementAchievement(kRamming);
  m.ShowAchievementsUI();
  // One line for each of the three calls above, which stop at the check for a signed-in player.
  // The missing achievements file below shows that none of them reached the service.
  EXPECT_EQ(count("User not authenticated"), 3);
  m.ReportScore();  // sent regardless
  answer();
  EXPECT_EQ(msg->text, "Scores failed to update!");
  EXPECT_FALSE(services::currentOverlay());
  EXPECT_FALSE(std::filesystem::exists(dir / "cloud/achievements.json"));
}

TEST_F(GPGManagerTest, AchievementsReportTheirOutcome) {
  auto& m = signedInManager();
  m.UnlockAchievement("combo-id");
  // The achievement is set up with 3 steps, so the third increment completes it and the overlay
  // lists it as unlocked.
  for (int n = 0; n < 3; ++n) m.IncrementAchievement(kRamming);
  answer();
  EXPECT_EQ(count("Achievement unlocked!"), 1);
  EXPECT_EQ(count("Achievement progressed!"), 3);
  m.ShowAchievementsUI();
  answer();
  ASSERT_TRUE(services::currentOverlay());
  EXPECT_EQ(services::currentOverlay()->lines,
            (std::vector<std::string>{"combo-id  unlocked", "ram-id  unlocked"}));

  m.IncrementAchievement("combo-id");  // not an incremental one
  // The increment above is requested before the service goes offline and the unlock after it. Each
  // leads to its own message, so both are counted separately.
  sdk().setOffline(true);
  m.UnlockAchievement("streak-id");
  answer();
  EXPECT_EQ(count("Failed to report progress."), 1);
  EXPECT_EQ(count("Failed to unlock achievement."), 1);
}

TEST_F(GPGManagerTest, ScoreReportShowsItsOutcomeAndALaterLeaderboardAnswerRaisesTheBest) {
  auto& m = signedInManager();
  GameManager::highScore = 5000;
  m.ReportScore();
  answer();
  EXPECT_EQ(msg->text, "Scores updated!");

  // Lowered on purpose, so that the rise to 5000 can only come from the leaderboard. The call
  // returns 0 at once, and the later answer is what updates the game and the store.
  GameManager::highScore = 10;
  EXPECT_EQ(m.GetScore(), 0) << "the answer is not there yet";
  answer();
  EXPECT_EQ(GameManager::highScore, 5000);
  EXPECT_EQ(EncryptedPrefs::getInt("HighScore"), 5000) << "so the next level's load keeps it";

  sdk().setOffline(true);
  m.ReportScore();
  answer();
  EXPECT_EQ(msg->text, "Scores failed to update!");
}

TEST_F(GPGManagerTest, StartKeepsTheLargerOfTheStoredAndTheLeaderboardBest) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    int current, expected;
  } cases[] = {
      {"stored", 700, 0, 700},
      {"no stored value: the current best", std::nullopt, 300, 300},
      {"nothing", std::nullopt, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EncryptedPrefs::deleteAll();
    if (c.stored) EncryptedPrefs::setInt("HighScore", *c.stored);
    // The static best score is set anew for each case, or the 700 from the first would carry over
    // into the next.
    GameManager::highScore = c.current;
    createManager();
    // The clock does not move here, so no leaderboard answer can arrive. The result comes from the
    // stored value and the current best alone: 700 against 0 gives 700, and nothing stored against
    // 300 gives 300.
    world.frame(0.01f);  // start
    EXPECT_EQ(GameManager::highScore, c.expected);
  }
}

TEST_F(GPGManagerTest, TheManagerOutlivesTheMenuScene) {
  auto& m = signedInManager();
  // Unloads the scene the menu was in. The manager has to survive it and still take answers to
  // requests made afterwards.
  world.unloadActiveScene();
  world.frame(0.01f);
  ASSERT_TRUE(GPGManager::i);
  EXPECT_TRUE(GPGManager::i == &m);
  m.UnlockAchievement("combo-id");
  m.ReportScore();
  answer();
  EXPECT_EQ(count("Achievement unlocked!"), 1);
}

TEST_F(GPGManagerTest, CloudLoadRaisesStoredValuesToTheCloudsLarger) {
  auto& m = signedInManager();
  putInCloud(
      R"({"Lives":5,"Score":0,"Missiles":50,"Sheilds":1,"Special":3,"CurrentLevel":2,"CurrentPlayer":1})");
  // Each value is compared on its own: Lives rises from 2 to 5, while Score 1200, Missiles 60 and
  // Sheilds 2 beat the cloud and stay. Special, CurrentLevel and CurrentPlayer are not stored, so
  // the cloud's values come in. The key Sheilds is spelled alike in store and cloud, and a change
  // on one side alone would break the match.
  setLocal({{"Lives", 2}, {"Score", 1200}, {"Missiles", 60}, {"Sheilds", 2}});
  log::clearCaptured();
  m.LoadGameFromCloud();
  answer();
  EXPECT_EQ(count("Data successfully loaded from cloud"), 0) << "opened, not read yet";
  answer();
  EXPECT_EQ(count("Data successfully loaded from cloud"), 1);
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 5);
  EXPECT_EQ(EncryptedPrefs::getInt("Score"), 1200);
  EXPECT_EQ(EncryptedPrefs::getInt("Missiles"), 60);
  EXPECT_EQ(EncryptedPrefs::getInt("Sheilds"), 2);
  EXPECT_EQ(EncryptedPrefs::getInt("Special"), 3);
  EXPECT_EQ(EncryptedPrefs::getInt("CurrentLevel"), 2);
  EXPECT_EQ(EncryptedPrefs::getInt("CurrentPlayer"), 1);
  Prefs::closeForTests();  // a new run: what the merge flushed is on disk
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 5);
}

TEST_F(GPGManagerTest, AMergeStopsAtTheFirstMemberItCannotTake) {
  struct Case {
    const char* name;
    const char* content;
    int mergedLives, mergedSpecial;
  } cases[] = {
      {"no Special",
       R"({"Lives":5,"Score":9,"Missiles":70,"Sheilds":4,"CurrentLevel":2,"CurrentPlayer":1})", 5,
       1},
      {"Special above 32 bits",
       R"({"Lives":5,"Score":9,"Missiles":70,"Sheilds":4,"Special":4294967296,"CurrentLevel":2,"CurrentPlayer":1})",
       5, 1},
      {"never committed", "", 2, 1},
      {"not an object", "[1,2]", 2, 1},
  };
  // Members are taken in a fixed order, with Lives before Special and CurrentLevel after it. A
  // missing Special, or one of 4294967296, which is 2^32 and too large for an int, therefore
  // leaves Lives at 5 but Special at 1. Content that is no object changes nothing.
  auto& m = signedInManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Prefs::save());
    Prefs::closeForTests();
    EncryptedPrefs::deleteAll();
    setLocal({{"Lives", 2}, {"Special", 1}, {"CurrentLevel", 0}});
    // Puts the starting values on disk, so the last check of the case can tell them from values
    // merged in memory only.
    ASSERT_TRUE(Prefs::save());
    putInCloud(c.content);
    log::clearCaptured();
    m.LoadGameFromCloud();
    answer();
    answer();
    EXPECT_EQ(count("Data successfully loaded from cloud"), 0);
    EXPECT_EQ(EncryptedPrefs::getInt("Lives"), c.mergedLives);
    EXPECT_EQ(EncryptedPrefs::getInt("Special"), c.mergedSpecial);
    EXPECT_EQ(EncryptedPrefs::getInt("CurrentLevel"), 0) << "members after the stop stay";
    // Closing without a save drops what was merged in memory, and the next read comes from disk:
    // Lives is 2 again even where it had risen to 5.
    Prefs::closeForTests();
    EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 2) << "the store was not flushed";
  }
}

TEST_F(GPGManagerTest, CloudRequestsThatFailLogTheirStep) {
  auto& m = signedInManager();
  spitCorruptSave();
  m.LoadGameFromCloud();
  // The torn file passes the open and fails at the read, so the message is the one for loading and
  // not the one for opening.
  answer();
  answer();
  EXPECT_EQ(count("Failed to load data from cloud"), 1);

  sdk().setOffline(true);
  m.LoadGameFromCloud();
  m.SaveGameToCloud();
  // Both requests were made offline and both fail at the open, so a single round trip brings both
  // messages.
  answer();
  EXPECT_EQ(count("Failed to open saved game for reading"), 1);
  EXPECT_EQ(count("Failed to open saved game for writing"), 1);

  sdk().setOffline(false);
  m.SaveGameToCloud();
  answer();  // opened: the read before the commit is on its way
  // The service goes offline once the open has succeeded, so a later step of the save fails. The
  // whole chain must still log its failure just once.
  sdk().setOffline(true);
  answerAll();
  EXPECT_EQ(count("Failed to save data to cloud"), 1);
}

TEST_F(GPGManagerTest, WithoutSavedGamesNeitherLoadNorSaveLogs) {
  settings.savedGames = false;
  configureGameServices(settings);
  auto& m = signedInManager();
  m.LoadGameFromCloud();
  m.SaveGameToCloud();
  answer();
  answer();
  // With saved games switched off both calls do nothing, and they do it silently: not even a
  // failure is logged.
  EXPECT_TRUE(log::captured().empty());
}

TEST_F(GPGManagerTest, SaveCommitsTheContentWithItsDefaultsAndTheNextStartMergesIt) {
  auto& m = signedInManager();
  EncryptedPrefs::deleteAll();  // the menu's clear-saves
  // Only this value is stored. The other members of the committed content come from the save's own
  // defaults, such as 3 for Lives and 50 for Missiles.
  EncryptedPrefs::setInt("CurrentLevel", 4);
  m.SaveGameToCloud();
  answerAll();
  EXPECT_EQ(count("Data successfully saved to cloud"), 1);
  EXPECT_EQ(
      cloudContent(),
      R"({"Lives":3,"Score":0,"Missiles":50,"Sheilds":1,"Special":1,"CurrentLevel":4,"CurrentPlayer":0})");

  setLocal({{"Lives", 2}, {"Sheilds", 2}});  // the menu's seeding on the next start
  m.LoadGameFromCloud();
  answer();
  answer();
  // The merge takes the larger side again: the default 3 from the cloud beats the seeded 2, while
  // the seeded Sheilds of 2 beats the cloud's 1.
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 3);
  EXPECT_EQ(EncryptedPrefs::getInt("Sheilds"), 2);
}

TEST_F(GPGManagerTest, ACommitAskedForAtQuitStillCompletes) {
  auto& m = signedInManager();
  EncryptedPrefs::setInt("Lives", 7);
  m.SaveGameToCloud();
  // The world quits before any answer has come, so the rest of the save has to run without further
  // help from the game.
  world.quit();
  answerAll();
  EXPECT_EQ(count("Data successfully saved to cloud"), 1);
  EXPECT_NE(cloudContent().find(R"("Lives":7)"), std::string::npos);
}

// An earlier device left progress in the account; this one starts with an empty store. The
// menu asks for the cloud copy in the very frame the sign-in starts, and the game must get
// the progress back whether the SDK holds such requests for the sign-in or refuses them.
class GPGManagerColdStart : public GPGManagerTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GPGManagerTest::SetUp();
    // The parameter has to be in the settings before they are applied and before the first manager
    // signs in.
    settings.holdRequestsDuringSignIn = GetParam();
    configureGameServices(settings);
    auto& earlier = signedInManager();
    putInCloud(
        R"({"Lives":5,"Score":800,"Missiles":70,"Sheilds":3,"Special":2,"CurrentLevel":3,"CurrentPlayer":1})");
    sdk().reportScore(4200, earlier.leaderboardID, nullptr);
    answer();
    // A new device: a new process with nothing stored.
    ProcessState::reset();
    mainThread::clear();
    // Removed once the process state is reset, so that no values held in memory stand in for the
    // missing file. The store then has to be initialised again before it is used.
    std::filesystem::remove(prefsFile());
    EncryptedPrefs::initialize(Config::text("store.password"), Config::text("store.saveSlotSalt"));
    log::clearCaptured();
  }
  // What the menu does when it is created, right after the manager.
  GPGManager& startMenu() {
    auto& m = createManager();
    // The load is requested before the seeding but answered after it, so the merge meets the
    // seeded values. Taking the larger keeps the cloud's Lives of 5 over the seeded 2 and its
    // CurrentLevel of 3 over 0.
    m.LoadGameFromCloud();
    setLocal({{"Lives", 2}, {"Score", 0}, {"Missiles", 50}, {"Sheilds", 2}, {"CurrentLevel", 0}});
    return m;
  }
};

TEST_P(GPGManagerColdStart, TheCloudCopyAndTheLeaderboardBestArriveAfterTheSignIn) {
  startMenu();
  // No time passes on the service clock here, so the score request joins the sign-in and the cloud
  // load while both are still open.
  world.frame(0.01f);  // the manager's start step asks for the leaderboard score
  answerAll();
  EXPECT_EQ(count("Data successfully loaded from cloud"), 1);
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 5);
  EXPECT_EQ(EncryptedPrefs::getInt("Sheilds"), 3);
  EXPECT_EQ(EncryptedPrefs::getInt("CurrentLevel"), 3);
  EXPECT_EQ(GameManager::currentLevel, 3) << "the menu's level follows the merge";
  EXPECT_EQ(GameManager::highScore, 4200);
  EXPECT_EQ(EncryptedPrefs::getInt("HighScore"), 4200);
}

TEST_P(GPGManagerColdStart, QuittingFromTheFirstMenuKeepsTheAccountsProgress) {
  auto& m = startMenu();
  // The load has not been answered and the store holds only the seeds. Committing those as they
  // are would replace Lives 5 with 2 and Score 800 with 0, so the save has to take in the cloud's
  // values before it writes.
  m.SaveGameToCloud();  // the player quits at once
  world.quit();
  answerAll();
  EXPECT_EQ(count("Data successfully saved to cloud"), 1);
  EXPECT_EQ(
      cloudContent(),
      R"({"Lives":5,"Score":800,"Missiles":70,"Sheilds":3,"Special":2,"CurrentLevel":3,"CurrentPlayer":1})");
}

// Runs each cold-start test for false and true. The name function turns these into Refuses and
// Holds, so a failing run tells which behaviour it met.
INSTANTIATE_TEST_SUITE_P(SdkBeforeSignIn, GPGManagerColdStart, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Holds" : "Refuses"; });

TEST_F(GPGManagerTest, TheMergeWritesUnderTheSaltInForceWhenTheAnswerArrives) {
  auto& m = signedInManager();
  putInCloud(
      R"({"Lives":5,"Score":0,"Missiles":50,"Sheilds":1,"Special":1,"CurrentLevel":0,"CurrentPlayer":0})");
  m.LoadGameFromCloud();
  // The salt changes while the load is still under way. The merged Lives lands under the new salt,
  // and going back to the old one finds no value, which reads as 0.
  EncryptedPrefs::initialize(Config::text("store.password"), Config::text("store.commonSalt"));
  answer();
  answer();
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 5);
  EncryptedPrefs::initialize(Config::text("store.password"), Config::text("store.saveSlotSalt"));
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 0);
}

TEST_F(GPGManagerTest, MenuButtonsOpenTheScreens) {
  // The operations are later looked up by name on the component's type, so those names have to
  // match the ones it registers.
  auto& buttons = world.createObject("Buttons").addComponent<GPGMenuButtons>();
  buttons.OpenScoresTable();  // no manager yet: nothing
  signedInManager();
  (*buttons.type().operation("OpenAchievementsTable"))(buttons, Json::array());
  answer();
  ASSERT_TRUE(services::currentOverlay());
  EXPECT_EQ(services::currentOverlay()->title, "Achievements");
  clock->advance(10s);
  (*buttons.type().operation("OpenScoresTable"))(buttons, Json::array());
  answer();
  ASSERT_TRUE(services::currentOverlay());
  EXPECT_EQ(services::currentOverlay()->title, "Leaderboard");
}

}  // namespace
