// The ad stand-in: late answers through the main loop, no fill, failed shows, the overlay and
// its countdown, reward before close, and nothing after the SDK is gone.
#include "engine/services/LocalAdSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/StandInClock.h"
#include "engine/storage/Config.h"

using namespace engine::services;
using namespace std::chrono_literals;

namespace {

// Drives the SDK on a clock the test moves by hand. step() takes answers all the way to their
// callbacks; tests that look in between call advance, settle and drain themselves.
class LocalAdSdkTest : public ::testing::Test, protected testing_services::StandInClock {
 protected:
  void SetUp() override {
    // The main loop's queue is shared by the whole process, so an earlier test's answers must not
    // run in this one.
    engine::mainThread::clear();
    settings.latency = 100ms;
    settings.showDuration = 5s;
    settings.rewardType = "coins";
    settings.rewardAmount = 2.5;
    settings.clock = clock;
  }
  void TearDown() override { engine::mainThread::clear(); }
  // Built on first use, so a test can still change settings before that. Later changes need
  // setSettings().
  LocalAdSdk& sdk() {
    if (!sdk_) sdk_ = std::make_unique<LocalAdSdk>(settings);
    return *sdk_;
  }
  int step(std::chrono::milliseconds by) { return StandInClock::step(sdk(), by); }

  std::shared_ptr<RewardedAd> loadRewarded() {
    std::shared_ptr<RewardedAd> ad;
    // The callback writes to a local variable, so the answer has to arrive in the step() below,
    // before the method returns.
    sdk().loadRewardedAd("unit-r", {}, [&](auto a, auto) { ad = a; });
    step(settings.latency);
    return ad;
  }
  std::shared_ptr<InterstitialAd> loadInterstitial() {
    std::shared_ptr<InterstitialAd> ad;
    sdk().loadInterstitialAd("unit-i", {}, [&](auto a, auto) { ad = a; });
    step(settings.latency);
    return ad;
  }
  // Subscribes a log of the ad's events.
  template <class Ad>
  void record(Ad& ad) {
    ad.onAdFullScreenContentClosed.add([this] { events.push_back("closed"); });
    ad.onAdFullScreenContentFailed.add(
        [this](const AdError& e) { events.push_back("failed: " + e.message); });
  }

  LocalAdSettings settings;
  std::vector<std::string> events;
  // Declared last and so destroyed first, while the events that its ads' handlers write to still
  // exist.
  std::unique_ptr<LocalAdSdk> sdk_;
};

TEST_F(LocalAdSdkTest, AnswersArriveAfterTheLatencyAndOnlyThroughTheMainLoop) {
  bool initialised = false;
  std::shared_ptr<InterstitialAd> ad;
  std::optional<AdError> error;
  int answers = 0;
  sdk().initialize([&] { initialised = true; });
  sdk().loadInterstitialAd("unit-i", {}, [&](auto a, auto e) {
    ad = a;
    error = e;
    ++answers;
  });

  // The latency is 100 ms: at 99 nothing is due, and the 1 ms below makes both requests due
  // together.
  EXPECT_EQ(step(99ms), 0) << "nothing before the latency";
  clock->advance(1ms);
  // settle() only hands due answers to the main loop's queue; drain() is what calls them.
  sdk().settle();
  EXPECT_FALSE(initialised) << "due answers wait for the main loop";
  EXPECT_EQ(answers, 0);

  // Two tasks: the initialise callback and the load answer.
  EXPECT_EQ(engine::mainThread::drain(), 2);
  EXPECT_TRUE(initialised);
  EXPECT_EQ(answers, 1);
  ASSERT_TRUE(ad);
  EXPECT_FALSE(error);
  EXPECT_TRUE(ad->canShowAd());
}

TEST_F(LocalAdSdkTest, LoadsThatCannotFillAnswerWithAnErrorAndNoAd) {
  // Each case has a single cause. The empty unit has fill on and is online, so only the unit
  // itself can make it fail.
  struct Case {
    const char* name;
    bool fill, offline;
    const char* unit;
    int code;
  } cases[] = {
      {"no fill", false, false, "unit-r", AdError::NoFill},
      {"offline", true, true, "unit-r", AdError::NetworkError},
      {"empty ad unit", true, false, "", AdError::InvalidRequest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.fill = c.fill;
    settings.offline = c.offline;
    // From the second case on the SDK already exists, so changing the fixture's settings alone
    // would not reach it.
    sdk().setSettings(settings);
    bool answered = false;
    std::shared_ptr<RewardedAd> ad;
    std::optional<AdError> error;
    sdk().loadRewardedAd(c.unit, {}, [&](auto a, auto e) {
      answered = true;
      ad = a;
      error = e;
    });
    step(settings.latency);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ad);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, c.code);
    EXPECT_NE(error->text().find(error->message), std::string::npos);
  }
}

TEST_F(LocalAdSdkTest, FillIsDecidedWhenTheLoadIsRequested) {
  std::shared_ptr<RewardedAd> ad;
  sdk().loadRewardedAd("unit-r", {}, [&](auto a, auto) { ad = a; });
  // Fill goes off after the request but before its answer is due; the ad must still come.
  settings.fill = false;
  sdk().setSettings(settings);
  step(settings.latency);
  EXPECT_TRUE(ad);
}

TEST_F(LocalAdSdkTest, RewardedAdCountsDownThenPaysTheRewardBeforeClosing) {
  auto ad = loadRewarded();
  ASSERT_TRUE(ad);
  record(*ad);
  std::optional<Reward> reward;
  ad->show([&](const Reward& r) {
    reward = r;
    events.push_back("reward");
  });
  EXPECT_FALSE(ad->canShowAd()) << "an ad shows once";

  auto overlay = sdk().currentOverlay();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->title, "Rewarded advertisement");
  EXPECT_FLOAT_EQ(overlay->secondsRemaining, 5.0f);
  EXPECT_FLOAT_EQ(overlay->totalSeconds, 5.0f);

  step(2s);
  ASSERT_TRUE(sdk().currentOverlay());
  EXPECT_FLOAT_EQ(sdk().currentOverlay()->secondsRemaining, 3.0f);
  EXPECT_TRUE(events.empty());

  // 2 s and 3 s make up the full 5 s. The ad is over, but its end is only queued, so the overlay
  // stays up at zero until drain().
  clock->advance(3s);
  sdk().settle();
  ASSERT_TRUE(sdk().currentOverlay()) << "the overlay goes when the main loop takes the answer";
  EXPECT_FLOAT_EQ(sdk().currentOverlay()->secondsRemaining, 0.0f);
  engine::mainThread::drain();

  // The order matters: a game may resume on "closed" and expects the reward to be there by then.
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->type, "coins");
  EXPECT_DOUBLE_EQ(reward->amount, 2.5);
  EXPECT_FALSE(sdk().currentOverlay());
}

TEST_F(LocalAdSdkTest, ShownAdFinishesEvenWhenTheGameDropsItsHandle) {
  auto ad = loadRewarded();
  bool rewarded = false, closed = false;
  // The handler belongs to the ad, so it can fire after the reset below only if something besides
  // the test keeps the ad alive.
  ad->onAdFullScreenContentClosed.add([&] { closed = true; });
  ad->show([&](const Reward&) { rewarded = true; });
  ad.reset();  // a newer load replaced it while it was on screen
  step(settings.showDuration);
  EXPECT_TRUE(rewarded);
  EXPECT_TRUE(closed);
}

TEST_F(LocalAdSdkTest, ShowFailureRaisesTheFailedEventAndPutsNothingUp) {
  // Has to come before loadInterstitial(), whose first sdk() call builds the SDK from these
  // settings.
  settings.showFails = true;
  auto ad = loadInterstitial();
  ASSERT_TRUE(ad);
  record(*ad);
  ad->show();
  EXPECT_FALSE(sdk().currentOverlay());
  EXPECT_TRUE(events.empty()) << "the failure comes later, like every answer";
  step(settings.latency);
  EXPECT_EQ(events, std::vector<std::string>{"failed: The ad could not be shown."});
  // A failed show still uses the ad up, unlike one refused because another ad is on screen.
  EXPECT_FALSE(ad->canShowAd());
}

TEST_F(LocalAdSdkTest, OneAdAtATimeAndEachAdOnce) {
  auto first = loadInterstitial();
  auto second = loadRewarded();
  record(*first);
  record(*second);
  first->show();
  // Refused because the first ad is up; the call after it is refused because that ad has had its
  // show. Both failures arrive after 100 ms, in the order of the calls, with the first ad still on
  // screen for its 5 s.
  second->show([](const Reward&) {});
  first->show();
  step(settings.latency);
  EXPECT_EQ(events, (std::vector<std::string>{"failed: Another ad is being shown.",
                                              "failed: The ad has already been shown."}));
  EXPECT_TRUE(second->canShowAd()) << "a refused show leaves the ad ready";

  // 100 ms have passed already, so a further 5 s takes the first ad past its end and frees the
  // screen for the second.
  step(settings.showDuration);
  EXPECT_EQ(events.back(), "closed");
  second->show([](const Reward&) {});
  EXPECT_TRUE(sdk().currentOverlay());
}

TEST_F(LocalAdSdkTest, DestroyedAdRaisesNothingMoreAndTakesItsOverlayDown) {
  auto ad = loadRewarded();
  record(*ad);
  bool rewarded = false;
  ad->show([&](const Reward&) { rewarded = true; });
  ad->destroy();
  EXPECT_FALSE(sdk().currentOverlay());
  // Long enough for the reward and the close to have come due, had destroy() not cancelled them.
  step(settings.showDuration);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(ad->canShowAd());
}

TEST_F(LocalAdSdkTest, NothingIsDeliveredOnceTheSdkIsGone) {
  auto ad = loadRewarded();
  int answers = 0;
  sdk().loadRewardedAd("unit-r", {}, [&](auto, auto) { ++answers; });
  clock->advance(settings.latency);
  sdk().settle();  // the answer waits on the main loop's queue
  // The answer is already in the queue, so it's the queued task that must notice the SDK has gone.
  // The ad outlives the SDK as well, through the test's own pointer.
  sdk_.reset();
  engine::mainThread::drain();
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(ad->canShowAd());
  ad->show([](const Reward&) {});  // harmless
  ad->destroy();
}

TEST(LocalAdSettings, ComeFromTheSettingsFileWithDefaultsForAbsentKeys) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "ads-settings.json";
  // The unnamed stream closes at the end of the statement, so the file is complete before load()
  // reads it.
  std::ofstream(file) << R"({"ads": {"fill": false, "latencySeconds": 0.02, "showFailure": true,
                                     "showSeconds": 1.5, "rewardType": "gems"}})";
  ASSERT_TRUE(engine::Config::load(file));
  engine::log::clearCaptured();
  auto s = LocalAdSettings::fromConfig();
  EXPECT_FALSE(s.fill);
  // Seconds in the file become milliseconds: 0.02 gives 20 ms, and 1.5 below gives 1500 ms.
  EXPECT_EQ(s.latency, 20ms);
  EXPECT_TRUE(s.showFails);
  EXPECT_EQ(s.showDuration, 1500ms);
  EXPECT_EQ(s.rewardType, "gems");
  EXPECT_DOUBLE_EQ(s.rewardAmount, LocalAdSettings{}.rewardAmount);
  EXPECT_TRUE(engine::log::captured().empty()) << "absent keys are not worth a warning";

  // Drops the test's file, so the values below come from the game's settings. The second reset
  // leaves nothing loaded for later tests.
  engine::Config::resetForTests();  // the game's own file
  auto game = LocalAdSettings::fromConfig();
  EXPECT_TRUE(game.fill);
  EXPECT_EQ(game.latency, 500ms);
  EXPECT_FALSE(game.showFails);
  engine::Config::resetForTests();
  std::filesystem::remove(file);
}

}  // namespace
