// The game-services stand-in: sign-in, achievements and the leaderboard kept on disk, saved
// games round trip, unreadable cloud files, the screens, and the paths of a signed-out or
// offline player.
#include "engine/services/LocalGameServices.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/StandInClock.h"
#include "engine/storage/Config.h"

using namespace engine::services;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// A file that can't be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
// Creates the folders on the way, so a test can plant a file before the SDK has written anything.
// The unnamed stream closes at the end of the statement, so the content is on disk on return.
void spit(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}
// Looks through the lines captured since the last clearCaptured(); a test that wants only its own
// messages clears first.
bool logged(std::string_view part) {
  for (auto& line : engine::log::captured())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

// What an open request answered: its status, and the handle that later reads and commits must pass
// back.
struct Opened {
  SavedGameRequestStatus status;
  SavedGameMetadata game;
};

class LocalGameServicesTest : public ::testing::Test, protected testing_services::StandInClock {
 protected:
  void SetUp() override {
    engine::mainThread::clear();
    engine::log::clearCaptured();
    // One folder per test, named after it and emptied first, so files left by an interrupted run
    // can't affect the result.
    dir = fs::path(::testing::TempDir()) /
          ("cloud-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    settings.dataDir = dir;
    settings.latency = 50ms;
    settings.screenDuration = 3s;
    // "ram" is incremental with three steps. "combo" isn't listed and so can only be unlocked
    // outright.
    settings.achievementSteps = {{"ram", 3}};
    settings.clock = clock;
  }
  void TearDown() override {
    // The SDK goes first, then the answers it queued, and only then the folder it works in.
    sdk_.reset();
    engine::mainThread::clear();
    fs::remove_all(dir);
  }

  // Built from the settings at first use, so changes made after that take effect only through
  // restart().
  LocalGameServices& sdk() {
    if (!sdk_) sdk_ = std::make_unique<LocalGameServices>(settings);
    return *sdk_;
  }
  // A new process on the same data folder.
  void restart() {
    sdk_.reset();
    engine::mainThread::clear();
  }
  // Lets exactly one latency pass. A request made while a sign-in is still pending needs two
  // calls: one for the sign-in and one for itself.
  void answer() { StandInClock::step(sdk(), settings.latency); }

  // Returns false both when the sign-in is refused and when no answer came, so ASSERT_TRUE on it
  // covers both. Activation is included because signing in without it fails.
  bool signIn() {
    sdk().activate();
    std::optional<bool> result;
    sdk().localUser().authenticate([&](bool ok) { result = ok; });
    answer();
    return result.value_or(false);
  }
  // Full progress is how an achievement is unlocked; there is no separate call for it here.
  bool unlock(const std::string& id) {
    std::optional<bool> r;
    sdk().reportProgress(id, 100.0, [&](bool ok) { r = ok; });
    answer();
    return r.value_or(false);
  }
  bool increment(const std::string& id, int steps = 1) {
    std::optional<bool> r;
    sdk().incrementAchievement(id, steps, [&](bool ok) { r = ok; });
    answer();
    return r.value_or(false);
  }
  // Reads the file again on each call, so expectations see what was really saved and not what the
  // SDK holds in memory. parse() throws if the file isn't there.
  nlohmann::json achievements() {
    return nlohmann::json::parse(slurp(dir / "cloud/achievements.json"));
  }

  Opened open(const std::string& name) {
    // Starts as a failure, so an open that is never answered can't pass for a successful one.
    Opened o{SavedGameRequestStatus::InternalError, {}};
    sdk().savedGame()->openWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
          o = {s, m};
        });
    answer();
    return o;
  }
  std::pair<SavedGameRequestStatus, std::string> read(const SavedGameMetadata& game) {
    // The "?" tells a read that was never answered from one that answered with empty content.
    std::pair<SavedGameRequestStatus, std::string> r{SavedGameRequestStatus::InternalError, "?"};
    sdk().savedGame()->readBinaryData(game, [&](SavedGameRequestStatus s, const auto& data) {
      r = {s, text(data)};
    });
    answer();
    return r;
  }
  // Returns the status alone. The default update changes no metadata, so a description saved
  // earlier has to survive it.
  SavedGameRequestStatus commit(const SavedGameMetadata& game, const std::string& content,
                                SavedGameMetadataUpdate update = SavedGameMetadataUpdate::empty()) {
    auto r = SavedGameRequestStatus::InternalError;
    sdk().savedGame()->commitUpdate(game, update, bytes(content),
                                    [&](SavedGameRequestStatus s, const auto&) { r = s; });
    answer();
    return r;
  }

  fs::path dir;
  LocalGameServicesSettings settings;
  std::unique_ptr<LocalGameServices> sdk_;
};

TEST_F(LocalGameServicesTest, SignInAnswersLaterThroughTheMainLoop) {
  sdk().activate();
  std::optional<bool> result;
  sdk().localUser().authenticate([&](bool ok) { result = ok; });
  EXPECT_FALSE(sdk().localUser().authenticated());

  clock->advance(settings.latency);
  sdk().settle();
  // The latency has passed and settle() has run, yet neither the callback nor the signed-in state
  // may change before drain().
  EXPECT_FALSE(result) << "the answer waits for the main loop";
  EXPECT_FALSE(sdk().localUser().authenticated());

  engine::mainThread::drain();
  EXPECT_EQ(result, true);
  EXPECT_TRUE(sdk().localUser().authenticated());
  EXPECT_EQ(sdk().localUser().userName(), "Player");
  const std::string id = sdk().localUser().id();
  EXPECT_FALSE(id.empty());

  // Being signed in ends with the process, but the account's id is kept on disk and must come back
  // the same.
  restart();
  EXPECT_FALSE(sdk().localUser().authenticated()) << "every process signs in again";
  ASSERT_TRUE(signIn());
  EXPECT_EQ(sdk().localUser().id(), id) << "the same account";
}

TEST_F(LocalGameServicesTest, PlayerWhoCannotSignInGetsFailuresEverywhere) {
  struct Case {
    const char* name;
    bool activate, signedOut, offline;
  } cases[] = {
      {"declines", true, true, false},
      {"offline", true, false, true},
      {"platform not activated", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.signedOut = c.signedOut;
    settings.offline = c.offline;
    // The settings are read when the SDK is built, so each case needs a new one.
    restart();
    // In the last case the player and the network are fine; the missing activation alone must make
    // everything fail.
    if (c.activate) sdk().activate();
    std::optional<bool> signedIn, unlocked, reported;
    std::optional<LeaderboardScoreData> scores;
    sdk().localUser().authenticate([&](bool ok) { signedIn = ok; });
    sdk().reportProgress("combo", 100, [&](bool ok) { unlocked = ok; });
    sdk().reportScore(1200, "board", [&](bool ok) { reported = ok; });
    sdk().loadScores("board", LeaderboardStart::PlayerCentered, 1, LeaderboardCollection::Public,
                     LeaderboardTimeSpan::AllTime, [&](const auto& d) { scores = d; });
    sdk().showAchievementsUI();
    answer();
    answer();  // the requests waited for the sign-in answer
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(sdk().localUser().authenticated());
    EXPECT_EQ(unlocked, false);
    EXPECT_EQ(reported, false);
    ASSERT_TRUE(scores);
    EXPECT_FALSE(scores->valid);
    EXPECT_FALSE(sdk().currentOverlay());
    // A refused unlock must not leave a file behind either, or it could show up as progress after
    // a later sign-in.
    EXPECT_FALSE(fs::exists(dir / "cloud/achievements.json"));
  }
}

// A game asks for its cloud copy and its leaderboard score in the frame it starts signing in;
// like a phone's SDK, the stand-in answers those once the sign-in has been answered.
TEST_F(LocalGameServicesTest, RequestsMadeDuringSignInWaitForItsAnswer) {
  for (bool declines : {false, true}) {
    SCOPED_TRACE(declines ? "the player declines" : "the player signs in");
    settings.signedOut = declines;
    restart();
    sdk().activate();
    std::vector<std::string> order;
    std::optional<Opened> opened;
    std::optional<LeaderboardScoreData> scores;
    sdk().localUser().authenticate([&](bool) { order.push_back("sign-in"); });
    sdk().savedGame()->openWithAutomaticConflictResolution(
        "slot", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
          order.push_back("open");
          opened = Opened{s, m};
        });
    sdk().loadScores("board", LeaderboardStart::PlayerCentered, 1, LeaderboardCollection::Public,
                     LeaderboardTimeSpan::AllTime, [&](const auto& d) {
                       order.push_back("scores");
                       scores = d;
                     });
    // The first latency answers only the sign-in, although all three requests were made together.
    // The others follow one latency later, in the order they were made, whether or not the player
    // signed in.
    answer();
    EXPECT_EQ(order, std::vector<std::string>{"sign-in"});
    answer();
    EXPECT_EQ(order, (std::vector<std::string>{"sign-in", "open", "scores"}));
    ASSERT_TRUE(opened && scores);
    // Waiting requests take on the sign-in's result: a declined one turns the open into an
    // authentication error and the scores into invalid data.
    EXPECT_EQ(opened->status, declines ? SavedGameRequestStatus::AuthenticationError
                                       : SavedGameRequestStatus::Success);
    EXPECT_EQ(scores->valid, !declines);
  }
}

TEST_F(LocalGameServicesTest, OpensThatAreNeverCommittedAreLetGoOldestFirst) {
  ASSERT_TRUE(signIn());
  const SavedGameMetadata first = open("slot").game;
  std::vector<SavedGameMetadata> later;
  // With the first one this makes 41 opens without a commit. The oldest handle must be gone while
  // the last two still work; the exact limit isn't tested.
  for (int n = 0; n < 40; ++n) later.push_back(open("slot").game);
  EXPECT_EQ(read(first).first, SavedGameRequestStatus::BadInputError) << "long let go";
  EXPECT_EQ(read(later.back()).first, SavedGameRequestStatus::Success);
  EXPECT_EQ(commit(later[later.size() - 2], "recent"), SavedGameRequestStatus::Success);
}

TEST_F(LocalGameServicesTest, GoingOfflineAfterSignInFailsRequests) {
  ASSERT_TRUE(signIn());
  sdk().setOffline(true);
  EXPECT_FALSE(unlock("combo"));
  auto o = open("slot");
  // The player is still signed in, so the error is a timeout and not an authentication error. Once
  // back online, the unlock works without a new sign-in.
  EXPECT_EQ(o.status, SavedGameRequestStatus::TimeoutError);
  sdk().setOffline(false);
  EXPECT_TRUE(unlock("combo"));
}

TEST_F(LocalGameServicesTest, AchievementsUnlockAndIncrementAndPersistAcrossProcesses) {
  ASSERT_TRUE(signIn());
  EXPECT_TRUE(unlock("combo"));
  EXPECT_TRUE(increment("ram"));
  EXPECT_TRUE(increment("ram"));
  // Two calls of one step each give 2 of 3, one short of unlocking.
  EXPECT_EQ(achievements()["achievements"]["ram"]["steps"], 2);
  EXPECT_EQ(achievements()["achievements"]["ram"]["unlocked"], false);

  restart();
  ASSERT_TRUE(signIn());
  EXPECT_EQ(achievements()["achievements"]["combo"]["unlocked"], true);
  // 2 saved steps and 5 more would be 7; the total of 3 is the limit, and reaching it unlocks the
  // achievement.
  EXPECT_TRUE(increment("ram", 5)) << "steps beyond the total are cut to it";
  EXPECT_EQ(achievements()["achievements"]["ram"]["steps"], 3);
  EXPECT_EQ(achievements()["achievements"]["ram"]["unlocked"], true);
  EXPECT_TRUE(increment("ram")) << "an unlocked incremental achievement still accepts steps";

  EXPECT_FALSE(increment("combo")) << "not an incremental achievement";
  EXPECT_TRUE(logged("combo is not incremental"));
  // Zero steps are refused, even though an unlocked achievement accepts further ones.
  EXPECT_FALSE(increment("ram", 0));
}

TEST_F(LocalGameServicesTest, ProgressMovesAnIncrementalAchievementToItsShareOfSteps) {
  ASSERT_TRUE(signIn());
  std::optional<bool> r;
  // 70 percent of 3 steps is 2.1, which is saved as 2 whole steps. Progress of 100 then gives all
  // 3 and unlocks it.
  sdk().reportProgress("ram", 70.0, [&](bool ok) { r = ok; });
  answer();
  EXPECT_EQ(r, true);
  EXPECT_EQ(achievements()["achievements"]["ram"]["steps"], 2);
  EXPECT_TRUE(unlock("ram"));
  EXPECT_EQ(achievements()["achievements"]["ram"]["steps"], 3);
  EXPECT_EQ(achievements()["achievements"]["ram"]["unlocked"], true);
}

TEST_F(LocalGameServicesTest, LeaderboardKeepsTheBestScore) {
  ASSERT_TRUE(signIn());
  // Asks for the board and returns its answer; value() throws if none came, so a lost answer can't
  // be taken for an empty board.
  auto load = [&] {
    std::optional<LeaderboardScoreData> data;
    sdk().loadScores("board", LeaderboardStart::PlayerCentered, 1, LeaderboardCollection::Public,
                     LeaderboardTimeSpan::AllTime, [&](const auto& d) { data = d; });
    answer();
    return data.value();
  };
  auto none = load();
  EXPECT_TRUE(none.valid);
  EXPECT_FALSE(none.playerScore) << "no entry before the first report";

  // 5000000000 doesn't fit in 32 bits, so a narrower type anywhere on the way to disk and back
  // would show. The 300 that follows is accepted as a report but must not replace the better
  // score.
  for (int64_t score : {5000000000LL, 300LL}) {
    std::optional<bool> ok;
    sdk().reportScore(score, "board", [&](bool r) { ok = r; });
    answer();
    EXPECT_EQ(ok, true);
  }
  restart();
  ASSERT_TRUE(signIn());
  auto best = load();
  ASSERT_TRUE(best.playerScore);
  EXPECT_EQ(best.playerScore->value, 5000000000LL);
  EXPECT_EQ(best.playerScore->formattedValue, "5000000000");
  EXPECT_EQ(best.playerScore->playerId, sdk().localUser().id());
}

TEST_F(LocalGameServicesTest, ScreensAreOverlaysThatCloseByThemselves) {
  sdk().activate();
  sdk().showAchievementsUI();
  answer();
  EXPECT_FALSE(sdk().currentOverlay()) << "no screen while signed out";

  ASSERT_TRUE(signIn());
  ASSERT_TRUE(unlock("combo"));
  ASSERT_TRUE(increment("ram"));
  sdk().showAchievementsUI();
  answer();
  auto o = sdk().currentOverlay();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->title, "Achievements");
  EXPECT_EQ(o->lines, (std::vector<std::string>{"combo  unlocked", "ram  1/3"}));
  // The full 3 s are left although 50 ms have passed since the request: the screen's time starts
  // when it opens.
  EXPECT_FLOAT_EQ(o->secondsRemaining, 3.0f);
  clock->advance(2s);
  // Nothing is settled or drained here; the time left, and the end of the screen, follow the clock
  // directly.
  EXPECT_FLOAT_EQ(sdk().currentOverlay()->secondsRemaining, 1.0f);
  clock->advance(1s);
  EXPECT_FALSE(sdk().currentOverlay());

  sdk().showLeaderboardUI("board");
  answer();
  ASSERT_TRUE(sdk().currentOverlay());
  EXPECT_EQ(sdk().currentOverlay()->title, "Leaderboard");
}

TEST_F(LocalGameServicesTest, NoSavedGameClientWhenThePlatformOffersNone) {
  EXPECT_EQ(sdk().savedGame(), nullptr) << "before activation";
  sdk().activate();
  EXPECT_NE(sdk().savedGame(), nullptr);
  // Takes effect only with the new SDK built after restart(). Activation alone then no longer
  // provides a client.
  settings.savedGames = false;
  restart();
  sdk().activate();
  EXPECT_EQ(sdk().savedGame(), nullptr);
}

TEST_F(LocalGameServicesTest, SavedGameRoundTripAcrossProcesses) {
  ASSERT_TRUE(signIn());
  // The space and the slash are deliberate: the name must be encoded into one file name, as
  // checked at the end, or the slash would make a subfolder.
  auto fresh = open("Hold Slot/1");
  ASSERT_EQ(fresh.status, SavedGameRequestStatus::Success);
  EXPECT_TRUE(fresh.game.isOpen);
  EXPECT_EQ(read(fresh.game), std::make_pair(SavedGameRequestStatus::Success, std::string()))
      << "a saved game never committed is empty";

  SavedGameMetadataUpdate described;
  described.description = "Level 3";
  ASSERT_EQ(commit(fresh.game, R"({"Lives":3})", described), SavedGameRequestStatus::Success);
  // The first commit used the handle up. To write again, a game has to open the saved game anew,
  // as done below.
  EXPECT_EQ(commit(fresh.game, "again"), SavedGameRequestStatus::BadInputError)
      << "a commit closes the saved game";

  restart();
  ASSERT_TRUE(signIn());
  auto again = open("Hold Slot/1");
  ASSERT_EQ(again.status, SavedGameRequestStatus::Success);
  EXPECT_EQ(again.game.description, "Level 3");
  EXPECT_EQ(read(again.game),
            std::make_pair(SavedGameRequestStatus::Success, std::string(R"({"Lives":3})")));
  ASSERT_EQ(commit(again.game, R"({"Lives":4})"), SavedGameRequestStatus::Success);
  // A fresh open is needed because the commit above closed the previous handle.
  EXPECT_EQ(read(open("Hold Slot/1").game).second, R"({"Lives":4})");
  EXPECT_EQ(open("Hold Slot/1").game.description, "Level 3") << "an empty update keeps it";
  EXPECT_TRUE(fs::exists(dir / "cloud/saves/Hold%20Slot%2F1.json"));
}

TEST_F(LocalGameServicesTest, SavedGameRequestsThatMustFail) {
  // Made by hand and never opened, so reads and commits on it must be refused even though its file
  // name is valid.
  SavedGameMetadata unopened;
  unopened.filename = "slot";
  // Activated but not signed in: the client exists, and the request itself has to fail.
  sdk().activate();
  EXPECT_EQ(open("slot").status, SavedGameRequestStatus::AuthenticationError);
  ASSERT_TRUE(signIn());
  EXPECT_EQ(open("").status, SavedGameRequestStatus::BadInputError);
  EXPECT_EQ(read(unopened).first, SavedGameRequestStatus::BadInputError);
  EXPECT_EQ(commit(unopened, "x"), SavedGameRequestStatus::BadInputError);
  auto other = open("other").game;
  // The handle is open, but for "other"; renaming it must not give access to the content of
  // "slot".
  other.filename = "slot";
  EXPECT_EQ(read(other).first, SavedGameRequestStatus::BadInputError)
      << "a handle is good for its own saved game only";
}

TEST_F(LocalGameServicesTest, UnreadableCloudFilesFailWithAClearMessageAndAreKept) {
  ASSERT_TRUE(signIn());
  // The first text isn't JSON at all. The second is, but holds a number where an achievement's
  // entry belongs. Both must count as unreadable and fail the request, with the file left
  // untouched.
  for (const char* garbage : {"{not json", R"({"format":1,"achievements":{"combo":7}})"}) {
    SCOPED_TRACE(garbage);
    // Cleared on each pass, so the message found below comes from this text and not the previous
    // one.
    engine::log::clearCaptured();
    spit(dir / "cloud/achievements.json", garbage);
    EXPECT_FALSE(unlock("combo"));
    EXPECT_FALSE(increment("ram"));
    EXPECT_TRUE(logged("achievements.json is unreadable"));
    EXPECT_EQ(slurp(dir / "cloud/achievements.json"), garbage) << "left as it is";
  }

  const fs::path save = dir / "cloud/saves/slot.json";
  spit(save, "\x01\x02 torn");
  engine::log::clearCaptured();
  auto opened = open("slot");
  ASSERT_EQ(opened.status, SavedGameRequestStatus::Success) << "it still opens";
  // The damage shows on reading, not on opening, so a game holds a valid handle and can still
  // commit over the broken content.
  EXPECT_EQ(read(opened.game).first, SavedGameRequestStatus::InternalError);
  EXPECT_TRUE(logged("slot.json is unreadable"));
  EXPECT_EQ(slurp(save), "\x01\x02 torn");

  // A commit replaces the content, keeping the unreadable copy beside the new one.
  ASSERT_EQ(commit(opened.game, "fresh"), SavedGameRequestStatus::Success);
  EXPECT_EQ(read(open("slot").game).second, "fresh");
  int asides = 0;
  for (auto& entry : fs::directory_iterator(save.parent_path()))
    if (entry.path().filename().string().starts_with("slot.json.corrupt-")) {
      ++asides;
      EXPECT_EQ(slurp(entry.path()), "\x01\x02 torn");
    }
  // Exactly one copy: the commit sets the old bytes aside once, and the reads and opens around it
  // add none.
  EXPECT_EQ(asides, 1);
}

// A file of the right JSON but the wrong shape ("format" as text) fails its request on the
// main loop with the reason; it never throws on the answer thread.
TEST_F(LocalGameServicesTest, CloudFilesWithAFormatOfAnotherTypeFailTheirRequest) {
  const char* textFormat = R"({"format":"1"})";
  ASSERT_TRUE(signIn());
  // Opened while there is no file yet. The bad one is put in place under the open handle, so the
  // read has to look at the disk to fail.
  auto opened = open("slot");
  ASSERT_TRUE(opened.game.isOpen);

  spit(dir / "cloud/saves/slot.json", textFormat);
  EXPECT_EQ(read(opened.game).first, SavedGameRequestStatus::InternalError);
  spit(dir / "cloud/achievements.json", textFormat);
  EXPECT_FALSE(unlock("combo"));
  spit(dir / "cloud/leaderboards.json", textFormat);
  std::optional<bool> reported;
  sdk().reportScore(10, "board", [&](bool ok) { reported = ok; });
  answer();
  EXPECT_EQ(reported, false);
  // Comes last because the other requests need a working sign-in. The account file has to fail the
  // sign-in of a new process, hence the restart.
  spit(dir / "cloud/account.json", textFormat);
  restart();
  EXPECT_FALSE(signIn());
  for (const char* file :
       {"saves/slot.json", "achievements.json", "leaderboards.json", "account.json"}) {
    EXPECT_TRUE(logged(std::string(file) + " is unreadable (not the expected content)")) << file;
    EXPECT_EQ(slurp(dir / "cloud" / file), textFormat) << file;
  }
}

TEST_F(LocalGameServicesTest, WritesLeaveNoTemporaryFilesBehind) {
  ASSERT_TRUE(signIn());
  ASSERT_TRUE(unlock("combo"));
  // Covers the whole data folder, including the account file written at sign-in and the
  // achievements.
  for (auto& entry : fs::recursive_directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(LocalGameServicesTest, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
  // A child that has ended and been waited for gives the id of a process that is no longer
  // running. _exit() leaves at once, so the child runs none of the test program's exit handlers.
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  // The process id is part of a temporary file's name; these names look like writes that a now
  // dead process left half done.
  const std::string dead = ".tmp-" + std::to_string(child) + "-x1y2z3";
  for (const char* name : {"account.json", "saves/slot.json"})
    spit(dir / "cloud" / (name + dead), "half");
  // A copy set aside for being unreadable isn't a temporary file, so the removal must leave it
  // alone.
  spit(dir / "cloud/saves/slot.json.corrupt-1", "kept");
  // Building the SDK is enough to remove the leftovers; nothing is activated or requested.
  sdk();
  for (auto& entry : fs::recursive_directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
  EXPECT_TRUE(fs::exists(dir / "cloud/saves/slot.json.corrupt-1"));
}

TEST_F(LocalGameServicesTest, WithoutADataFolderTheAccountLivesInMemory) {
  // Cleared before the first sdk() call, so the SDK never knows of a folder.
  settings.dataDir.clear();
  ASSERT_TRUE(signIn());
  auto opened = open("slot");
  ASSERT_EQ(commit(opened.game, "kept"), SavedGameRequestStatus::Success);
  EXPECT_EQ(read(open("slot").game).second, "kept");
  // SetUp() removed the folder, so it would exist now only if something had been written there
  // after all.
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(LocalGameServicesTest, NothingIsDeliveredOnceTheSdkIsGone) {
  ASSERT_TRUE(signIn());
  bool answered = false;
  sdk().reportProgress("combo", 100, [&](bool) { answered = true; });
  clock->advance(settings.latency);
  sdk().settle();
  restart();
  engine::mainThread::drain();
  EXPECT_FALSE(answered);
}

TEST(LocalGameServicesSettings, ComeFromTheSettingsFile) {
  const auto file = fs::path(::testing::TempDir()) / "services-settings.json";
  // The file says "signedIn" while the setting is signedOut, so false here has to come out as
  // true.
  spit(file, R"({"gameServices": {"signedIn": false, "offline": true, "savedGames": false,
                 "latencySeconds": 0.01, "screenSeconds": 0.9, "playerName": "Ace"}})");
  ASSERT_TRUE(engine::Config::load(file));
  auto s = LocalGameServicesSettings::fromConfig("/tmp/data");
  EXPECT_TRUE(s.signedOut);
  EXPECT_TRUE(s.offline);
  EXPECT_FALSE(s.savedGames);
  // 0.01 s becomes 10 ms, and 0.9 s below becomes 900 ms exactly, without losing one to rounding.
  EXPECT_EQ(s.latency, 10ms);
  EXPECT_EQ(s.screenDuration, 900ms);
  EXPECT_EQ(s.playerName, "Ace");
  // The data folder comes from the argument, not from the settings file.
  EXPECT_EQ(s.dataDir, fs::path("/tmp/data"));

  engine::Config::resetForTests();  // the game's own file
  auto game = LocalGameServicesSettings::fromConfig("/tmp/data");
  EXPECT_FALSE(game.signedOut);
  EXPECT_FALSE(game.offline);
  EXPECT_TRUE(game.savedGames);
  EXPECT_EQ(game.latency, 500ms);
  // Leaves no settings loaded for the tests that run after this one.
  engine::Config::resetForTests();
  fs::remove(file);
}

}  // namespace
