// The ad service over the ad stand-in: one initialisation per process, loads and reloads,
// reward codes, failures and their log lines, focus regain, and the buttons' adapter.
#include "game/services/GoogleAdsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "game/flow/GameManager.h"
#include "game/services/ActivateAd.h"
#include "game/services/Register.h"

using namespace engine;
using namespace engine::services;
using namespace std::chrono_literals;

namespace {

// Compares the whole line, whatever its level, so a prefix such as "Rewarded ad failed to load: "
// counts nothing without the error text behind it.
int count(std::string_view text) {
  int n = 0;
  for (auto& line : log::captured()) n += line.text == text;
  return n;
}
// Takes the first line that starts with the prefix, which suits messages with a varying tail. When
// nothing matches, the empty optional equals no LogLevel, so a missing line fails the comparison
// too.
std::optional<LogLevel> levelOf(std::string_view prefix) {
  for (auto& line : log::captured())
    if (line.text.starts_with(prefix)) return line.level;
  return std::nullopt;
}

// Time moves only when a test calls pass(), so no test waits for a real ad. GoogleTest builds a
// new fixture for each test, and the static state that outlives a fixture is reset in both SetUp
// and TearDown.
class GoogleAdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::reset();
    mainThread::clear();
    // The two durations are far apart on purpose of the checks: a pass of 100 ms answers a load
    // but leaves a shown ad of 5 s running.
    settings.latency = 100ms;
    settings.showDuration = 5s;
    settings.rewardType = "coins";
    settings.rewardAmount = 1;
    settings.clock = clock;
    configureAds(settings);
    // Cleared last, so that nothing logged during the set-up enters a test's counts.
    log::clearCaptured();
  }
  void TearDown() override {
    services::reset();
    mainThread::clear();
    ProcessState::reset();
  }

  // The service registers itself as soon as the component is added, before its ad units are set
  // here. That is early enough, because loads wait for the initialisation answer, which needs a
  // later pass().
  GoogleAdsManager& createService(const char* name = "AdsManager") {
    auto& ads = world.createObject(name).addComponent<GoogleAdsManager>();
    ads.rewardedID = "unit-r";
    ads.interstitialID = "unit-i";
    return ads;
  }
  // Lets time pass for the SDK, then runs a frame, which takes its answers.
  void pass(std::chrono::milliseconds by) {
    // The order matters: the clock must move before settle() so that answers have fallen due, and
    // the frame must come last to hand them to the service.
    clock->advance(by);
    services::settle();
    world.frame(0.01f);
  }
  // A service whose initialisation and first loads have been answered.
  GoogleAdsManager& readyService() {
    // Two passes are needed because the loads are requested only in the frame that takes the
    // initialisation answer. Initialisation is answered at 100 ms, and the loads requested then
    // are answered at 200 ms.
    auto& ads = createService();
    pass(settings.latency);  // initialised: both loads requested
    pass(settings.latency);  // both loaded
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
    // function that returns a reference.
    EXPECT_TRUE(ads._rewardedAd && ads._rewardedAd->canShowAd());
    EXPECT_TRUE(ads._interstitialAd && ads._interstitialAd->canShowAd());
    // Tests that start from a ready service therefore count only what they cause themselves; the
    // first loads are already wiped.
    log::clearCaptured();
    return ads;
  }
  void watchAd() { pass(settings.showDuration); }
  void setFill(bool fill) {
    settings.fill = fill;
    localAds()->setSettings(settings);
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  LocalAdSettings settings;
  World world;
};

TEST_F(GoogleAdsManagerTest, InitialisesTheSdkOnceThenLoadsBothAds) {
  auto& ads = createService();
  EXPECT_TRUE(GoogleAdsManager::i == &ads);
  // The once-per-session flag is set on creation, before the SDK has answered.
  EXPECT_TRUE(GoogleAdsManager::_firedOncePerSession);
  EXPECT_EQ(count("Loading the rewarded ad."), 0) << "loads wait for the initialisation";

  pass(settings.latency);
  EXPECT_EQ(count("Loading the rewarded ad."), 1);
  EXPECT_EQ(count("Loading the interstitial ad."), 1);
  EXPECT_EQ(levelOf("Loading the rewarded ad."), LogLevel::Info);

  pass(settings.latency);
  EXPECT_EQ(count("Rewarded ad loaded."), 1);
  EXPECT_EQ(count("Interstitial ad loaded."), 1);
  EXPECT_TRUE(ads._rewardedAd);
  EXPECT_TRUE(ads._interstitialAd);
  // The service's object must outlive scene changes; the test that goes from menu to game and back
  // depends on it.
  EXPECT_TRUE(ads.gameObject().scene()->keptAcrossLoads);
}

TEST_F(GoogleAdsManagerTest, ASecondServiceDestroysItselfAndTheSdkIsNotInitialisedAgain) {
  auto& first = readyService();
  auto heldRewarded = first._rewardedAd;
  createService("AdsManager2");
  world.frame(0.01f);
  EXPECT_EQ(world.find("AdsManager2"), nullptr);
  EXPECT_TRUE(GoogleAdsManager::i == &first);

  // Two latencies cover an initialisation and the loads that would follow it, so a second
  // initialisation would show up in the log by now.
  pass(settings.latency);
  pass(settings.latency);
  EXPECT_EQ(count("Loading the rewarded ad."), 0) << "no second initialisation, so no new loads";
  EXPECT_EQ(first._rewardedAd, heldRewarded);
}

// Each round starts from 2 lives, 40 missiles, 1 special, 1 sheild and a lifeAdCount of 2. Code 0
// adds a life and lowers lifeAdCount to 1, code 1 adds 25 missiles, codes 2 and 3 add one special
// or one sheild. Codes 7 and -1 give nothing, though the ad still plays and its reward line is
// still logged.
TEST_F(GoogleAdsManagerTest, RewardCodesGiveTheirBonus) {
  struct Case {
    int code;
    int lives, missiles, special, sheild, lifeAdCount;
  } cases[] = {
      {0, 3, 40, 1, 1, 1}, {1, 2, 65, 1, 1, 2}, {2, 2, 40, 2, 1, 2},
      {3, 2, 40, 1, 2, 2}, {7, 2, 40, 1, 1, 2}, {-1, 2, 40, 1, 1, 2},
  };
  auto& level = world.createObject("GameManager").addComponent<GameManager>();
  // Only its fields take part: its frame step would respawn a helicopter and spend a life.
  level.setEnabled(false);
  // Code 0 lowers lifeAdCount on the current level, so this one has to be the current level.
  GameManager::i = &level;
  auto& ads = readyService();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The counters are static and would add up from round to round if they were not set again.
    GameManager::lives = 2;
    GameManager::missilesAmount = 40;
    GameManager::specialAmount = GameManager::sheildAmount = 1;
    level.lifeAdCount = 2;
    log::clearCaptured();

    ads.ShowRewardedAd(c.code);
    // One second is inside the five-second show, so a bonus paid on opening the ad would be caught
    // here.
    pass(1s);
    EXPECT_EQ(GameManager::lives, 2) << "nothing before the ad has been watched";
    watchAd();
    EXPECT_EQ(count("Rewarded ad rewarded the user. Type: coins, amount: 1"), 1);
    EXPECT_EQ(GameManager::lives, c.lives);
    EXPECT_EQ(GameManager::missilesAmount, c.missiles);
    EXPECT_EQ(GameManager::specialAmount, c.special);
    EXPECT_EQ(GameManager::sheildAmount, c.sheild);
    EXPECT_EQ(level.lifeAdCount, c.lifeAdCount);
    EXPECT_EQ(count("Rewarded ad closed."), 1);
    EXPECT_EQ(count("Loading the rewarded ad."), 1) << "a closed ad is replaced";
    pass(settings.latency);
    // The next round shows this replacement. Without it ShowRewardedAd would only log an error,
    // and the later checks would mislead.
    ASSERT_TRUE(ads._rewardedAd && ads._rewardedAd->canShowAd());
  }
}

// No GameManager object is created here, so there is no lifeAdCount to lower; the static life
// counter must still go from 1 to 2.
TEST_F(GoogleAdsManagerTest, ALifeRewardOutsideALevelStillGivesTheLife) {
  auto& ads = readyService();
  GameManager::lives = 1;
  ads.ShowRewardedAd(0);
  watchAd();
  EXPECT_EQ(GameManager::lives, 2);
}

TEST_F(GoogleAdsManagerTest, TheRewardLineShowsTheSdksTypeAndAmount) {
  settings.rewardType = "Lives";
  settings.rewardAmount = 2.5;
  configureAds(settings);
  auto& ads = readyService();
  // Code 7 carries no bonus, which leaves the log line as the only result. The fraction is printed
  // as 2.5, while a whole amount of 1 appears as "1" in the test of the reward codes.
  ads.ShowRewardedAd(7);
  watchAd();
  EXPECT_EQ(count("Rewarded ad rewarded the user. Type: Lives, amount: 2.5"), 1);
}

// No time passes between creating the service and the two calls, so the initialisation is still
// unanswered and no ad is held.
TEST_F(GoogleAdsManagerTest, ShowingWithoutAReadyAdOnlyLogs) {
  auto& ads = createService();
  GameManager::specialAmount = 1;
  ads.ShowRewardedAd(2);
  ads.ShowInterstitialAd();
  EXPECT_EQ(levelOf("Rewarded ad is not ready yet."), LogLevel::Error);
  EXPECT_EQ(levelOf("Interstitial ad is not ready yet."), LogLevel::Error);
  // A full show duration goes by, so a reward given late for code 2 would have raised
  // specialAmount by now.
  pass(settings.showDuration);
  EXPECT_EQ(GameManager::specialAmount, 1);
  EXPECT_FALSE(services::currentOverlay());
}

// The two kinds differ: a rewarded ad stays held until a new one has arrived, while an
// interstitial is given up as soon as its replacement is requested. After a failed load the
// service still has a rewarded ad but no interstitial.
TEST_F(GoogleAdsManagerTest, AFailedLoadLogsTheErrorAndKeepsTheHeldAd) {
  auto& ads = readyService();
  auto held = ads._rewardedAd;
  // This copy allows the old interstitial to be asked for its state after the service has let go
  // of it.
  auto heldInterstitial = ads._interstitialAd;
  setFill(false);
  ads.LoadRewardedAd();
  ads.LoadInterstitialAd();
  pass(settings.latency);
  EXPECT_EQ(levelOf("Rewarded ad failed to load: "), LogLevel::Error);
  EXPECT_EQ(
      count("Rewarded ad failed to load: " + AdError{AdError::NoFill, "No ad to show."}.text()), 1);
  EXPECT_EQ(levelOf("Interstitial ad failed to load: "), LogLevel::Error);
  EXPECT_EQ(ads._rewardedAd, held);
  EXPECT_FALSE(ads._interstitialAd) << "an interstitial load drops the held one first";
  EXPECT_FALSE(heldInterstitial->canShowAd()) << "and destroys it";
}

TEST_F(GoogleAdsManagerTest, AFailedShowLogsTheErrorAndLoadsAgain) {
  auto& ads = readyService();
  // Set after the ads have loaded, so the loads succeed and only the showing fails.
  settings.showFails = true;
  localAds()->setSettings(settings);
  GameManager::missilesAmount = 0;
  ads.ShowRewardedAd(1);
  ads.ShowInterstitialAd();
  EXPECT_EQ(count("Showing interstitial ad."), 1);
  pass(settings.latency);
  EXPECT_EQ(levelOf("Rewarded ad failed to show: "), LogLevel::Error);
  EXPECT_EQ(levelOf("Interstitial ad failed to show: "), LogLevel::Error);
  EXPECT_EQ(count("Loading the rewarded ad."), 1);
  EXPECT_EQ(count("Loading the interstitial ad."), 1);
  // Code 1 would have added 25 missiles; a failed show must pay nothing.
  EXPECT_EQ(GameManager::missilesAmount, 0);
}

TEST_F(GoogleAdsManagerTest, InterstitialShowsClosesAndReloads) {
  auto& ads = readyService();
  // Holding the old ad keeps it apart from its replacement, so the later comparison really tells
  // two ads from each other.
  auto shown = ads._interstitialAd;
  ads.ShowInterstitialAd();
  ASSERT_TRUE(services::currentOverlay());
  EXPECT_EQ(services::currentOverlay()->lines, std::vector<std::string>{"Ad unit unit-i"});
  watchAd();
  EXPECT_EQ(count("Interstitial ad closed."), 1);
  EXPECT_EQ(count("Loading the interstitial ad."), 1);
  pass(settings.latency);
  ASSERT_TRUE(ads._interstitialAd);
  EXPECT_NE(ads._interstitialAd, shown);
  EXPECT_TRUE(ads._interstitialAd->canShowAd());
}

// The reward belongs to the ad on screen, not to whichever ad the service holds. The new ad
// arrives 100 ms into the show, and the old one still pays its sheild when it ends.
TEST_F(GoogleAdsManagerTest, RewardStillArrivesWhenANewerLoadReplacesTheShownAd) {
  auto& ads = readyService();
  GameManager::sheildAmount = 0;
  ads.ShowRewardedAd(3);
  ads.LoadRewardedAd();  // as a helicopter destruction would
  pass(settings.latency);
  EXPECT_TRUE(ads._rewardedAd->canShowAd()) << "the new ad is held while the old one shows";
  watchAd();
  EXPECT_EQ(GameManager::sheildAmount, 1);
}

TEST_F(GoogleAdsManagerTest, RegainingFocusReplacesAReadyInterstitialAndLoadsARewardedAd) {
  auto& ads = readyService();
  auto old = ads._interstitialAd;
  world.applicationFocus(false);
  // Losing the focus does nothing; only the return starts loads.
  EXPECT_EQ(count("Loading the interstitial ad."), 0);
  world.applicationFocus(true);
  EXPECT_FALSE(old->canShowAd()) << "destroyed through the SDK";
  EXPECT_FALSE(ads._interstitialAd);
  // ASSERT guards the two indexed reads below. Two entries exactly also means that nothing else
  // was logged on regaining the focus.
  ASSERT_EQ(log::captured().size(), 2u);
  EXPECT_EQ(log::captured()[0].text, "Loading the interstitial ad.");
  EXPECT_EQ(log::captured()[1].text, "Loading the rewarded ad.");
}

// An empty argument falls back to rewardedID, and a given unit wins over it. With both empty the
// request ends as a failed load and not as an ad without a unit.
TEST_F(GoogleAdsManagerTest, RewardedLoadsFallBackToTheServicesAdUnit) {
  struct Case {
    const char* name;
    const char* rewardedID;
    const char* val;
    const char* shownUnit;  // null: the load fails
  } cases[] = {
      {"empty uses rewardedID", "unit-r", "", "unit-r"},
      {"a given unit", "unit-r", "unit-x", "unit-x"},
      {"no unit at all", "", "", nullptr},
  };
  auto& ads = readyService();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed load keeps the held ad, so without this reset the last case would still find the ad
    // of the round before.
    ads._rewardedAd.reset();
    ads.rewardedID = c.rewardedID;
    log::clearCaptured();
    ads.LoadRewardedAd(c.val);
    pass(settings.latency);
    if (!c.shownUnit) {
      EXPECT_FALSE(ads._rewardedAd);
      EXPECT_EQ(levelOf("Rewarded ad failed to load: "), LogLevel::Error);
      continue;
    }
    ASSERT_TRUE(ads._rewardedAd);
    ads.ShowRewardedAd(9);
    ASSERT_TRUE(services::currentOverlay());
    EXPECT_EQ(services::currentOverlay()->lines[0], std::string("Ad unit ") + c.shownUnit);
    // Plays the ad to its end, and the next pass takes the reload it causes, so no overlay or
    // pending answer reaches the next round.
    watchAd();
    pass(settings.latency);
  }
}

TEST_F(GoogleAdsManagerTest, SceneLoadsReloadOnlyWhatIsMissingOrSpent) {
  auto& ads = readyService();
  Scene level, menu;
  level.name = "Level";
  menu.name = "Menu";
  // Both ads are held and ready, so the call logs the scene's name and requests nothing.
  ads.OnSceneLoaded(level);
  EXPECT_EQ(count("Scene loaded: Level"), 1);
  EXPECT_EQ(count("Loading the rewarded ad."), 0);
  EXPECT_EQ(count("Loading the interstitial ad."), 0);

  ads._rewardedAd.reset();
  ads.OnSceneLoaded(menu);
  EXPECT_EQ(count("Loading the rewarded ad."), 1);
  EXPECT_EQ(count("Loading the interstitial ad."), 0);
}

TEST_F(GoogleAdsManagerTest, EveryLaterSceneLoadIsReportedOnceAndTheMenusCopyGoes) {
  // The scene file names its component by type, so the types must be registered before the menu is
  // loaded.
  registerServicesComponents();
  const auto folder = std::filesystem::path(::testing::TempDir()) / "ads-scenes";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Menu.scene.json") << R"({"objects": [{"name": "AdsManager",
      "components": [{"type": "GoogleAdsManager", "rewardedID": "unit-r"}]}]})";
  std::ofstream(folder / "Game.scene.json") << R"({"objects": [{"name": "Level"}]})";
  // The assets root is shared by the whole process; it is kept here and put back at the end for
  // the tests that follow.
  const std::string assets = assetsRootDir();
  setAssetsRoot(folder.string());
  SceneManager scenes(world);
  scenes.setBuildList({"Menu.scene.json", "Game.scene.json"});

  ASSERT_TRUE(scenes.loadSceneNow("Menu"));
  Ref<GoogleAdsManager> first = GoogleAdsManager::i;
  ASSERT_TRUE(first);
  world.frame(0.01f);
  // Menu is loaded twice and Game twice, but the first Menu load creates the service and goes
  // unreported. That leaves one line for Menu and two for Game; a second live copy would double
  // some of them.
  for (const char* next : {"Game", "Menu", "Game"}) {
    scenes.loadScene(next);
    world.frame(0.01f);
    world.frame(0.01f);
  }
  EXPECT_EQ(count("Scene loaded: Menu"), 1) << "the load that created the service is not reported";
  EXPECT_EQ(count("Scene loaded: Game"), 2) << "the second menu's copy never reports";
  EXPECT_TRUE(GoogleAdsManager::i == first.get());
  EXPECT_EQ(world.findObjectsOfType<GoogleAdsManager>().size(), 1u);
  setAssetsRoot(assets);
  std::filesystem::remove_all(folder);
}

// Counts into a variable of the test, so the number can still be read after the banner itself is
// gone.
struct FakeBanner : BannerView {
  int* destroyed;
  explicit FakeBanner(int* d) : destroyed(d) {}
  void destroy() override { ++*destroyed; }
};

TEST_F(GoogleAdsManagerTest, RemoveBannerDestroysAHeldBannerOnly) {
  auto& ads = createService();
  ads.RemoveBanner();  // nothing held: nothing to do
  int destroyed = 0;
  ads._bannerView = std::make_shared<FakeBanner>(&destroyed);
  ads.RemoveBanner();
  // The second call finds no banner, because the first one cleared the handle, so the count stays
  // at 1.
  ads.RemoveBanner();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(ads._bannerView);
}

TEST_F(GoogleAdsManagerTest, AdButtonsLoadBeforeTheirFirstFrameAndShowThroughTheService) {
  auto& ads = readyService();
  auto& button = world.createObject("AdButton").addComponent<ActivateAd>();
  // Adding the button loads nothing yet; the request comes with its first frame.
  EXPECT_EQ(count("Loading the rewarded ad."), 0);
  world.frame(0.01f);
  EXPECT_EQ(count("Loading the rewarded ad."), 1);

  GameManager::specialAmount = 0;
  // Looked up by name and called with a JSON argument list, so the test covers the registered
  // operation and its argument conversion as well as the method behind it.
  const auto* op = button.type().operation("FireRewardedAd");
  ASSERT_NE(op, nullptr);
  (*op)(button, Json::array({2}));
  watchAd();
  EXPECT_EQ(GameManager::specialAmount, 1);

  (*button.type().operation("FireInterstitialAd"))(button, Json::array());
  EXPECT_EQ(count("Showing interstitial ad."), 1);
  (void)ads;
}

// No GoogleAdsManager exists here. The log must stay wholly empty: not even a "not ready" line may
// appear, since that comes from the service.
TEST_F(GoogleAdsManagerTest, AdButtonsWithoutAServiceDoNothing) {
  auto& button = world.createObject("AdButton").addComponent<ActivateAd>();
  world.frame(0.01f);
  button.FireRewardedAd(0);
  button.FireInterstitialAd();
  EXPECT_TRUE(log::captured().empty());
}

}  // namespace
