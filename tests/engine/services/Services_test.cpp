// The process-wide access point: built on first use from the configured settings, replaced by
// a fresh SDK after a process-state reset, open to fakes.
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/services/StandInClock.h"

using namespace engine::services;
using namespace std::chrono_literals;

namespace {

class ServicesTest : public ::testing::Test, protected testing_services::StandInClock {
 protected:
  // The SDKs are reset before the main queue is cleared, so an answer queued up to the end of the
  // reset is discarded too. In the other order it could run in a later drain, with references to
  // locals of a finished test.
  void SetUp() override {
    reset();
    engine::mainThread::clear();
  }
  void TearDown() override {
    reset();
    engine::mainThread::clear();
  }
};

// Records what was asked instead of serving ads. `initialize` answers at once on the caller's
// thread, while the load callbacks are dropped, so a test using this fake must not wait for a load
// to finish.
struct FakeAds : AdSdk {
  int initialised = 0;
  std::vector<std::string> loads;
  void initialize(std::function<void()> done) override {
    ++initialised;
    done();
  }
  void loadInterstitialAd(const std::string& unit, const AdRequest&,
                          InterstitialAd::LoadCallback) override {
    loads.push_back("interstitial " + unit);
  }
  void loadRewardedAd(const std::string& unit, const AdRequest&,
                      RewardedAd::LoadCallback) override {
    loads.push_back("rewarded " + unit);
  }
};

TEST_F(ServicesTest, StandInsAreBuiltOnFirstUseFromTheConfiguredSettings) {
  LocalAdSettings ads;
  ads.fill = false;
  ads.latency = 10ms;
  ads.clock = clock;
  configureAds(ads);
  ASSERT_NE(localAds(), nullptr);
  EXPECT_FALSE(localAds()->settings().fill);

  // Stays empty until the callback runs, which lets the test tell "no answer yet" from an answer
  // without an error.
  std::optional<AdError> error;
  RewardedAd::load("unit", {}, [&](auto, auto e) { error = e; });
  // The three steps need this order: the advance makes the 10 ms answer due, `settle` waits until
  // the worker has handed it over, and `drain` runs the callback on this thread. Without the
  // drain, `error` would still be empty.
  clock->advance(10ms);
  settle();
  engine::mainThread::drain();
  ASSERT_TRUE(error) << "the static load goes through the configured SDK";
  EXPECT_EQ(error->code, AdError::NoFill);

  LocalGameServicesSettings games;
  games.savedGames = false;
  configureGameServices(games);
  // Activation comes first because an inactive SDK also returns no saved game, which would hide
  // the effect of the setting.
  gameServices().activate();
  EXPECT_EQ(gameServices().savedGame(), nullptr);
}

TEST_F(ServicesTest, ProcessStateResetGivesFreshSdksWithTheSameSettings) {
  LocalAdSettings ads;
  ads.fill = false;
  configureAds(ads);
  gameServices().activate();
  // This reset drops the SDK objects but keeps the configured settings, so the next access
  // rebuilds with `fill` still false. The `reset()` further down drops both, and `fill` returns to
  // its default of true.
  engine::ProcessState::reset();
  EXPECT_FALSE(localAds()->settings().fill);
  EXPECT_EQ(gameServices().savedGame(), nullptr) << "a fresh SDK starts inactive";

  reset();
  EXPECT_TRUE(localAds()->settings().fill) << "reset also forgets the settings";
}

TEST_F(ServicesTest, AFakeCanStandInForTheAdSdk) {
  auto fake = std::make_unique<FakeAds>();
  // The raw pointer is taken before ownership moves into the services. It stays usable until
  // TearDown resets them.
  FakeAds* ads = fake.get();
  installAds(std::move(fake));
  InterstitialAd::load("i", {}, nullptr);
  EXPECT_EQ(ads->loads, std::vector<std::string>{"interstitial i"});
  EXPECT_EQ(localAds(), nullptr);
  EXPECT_FALSE(currentOverlay());
}

TEST_F(ServicesTest, CurrentOverlayShowsAnAdBeforeAServicesScreen) {
  LocalAdSettings ads;
  ads.latency = 0ms;
  ads.clock = clock;
  configureAds(ads);
  LocalGameServicesSettings games;
  games.latency = 0ms;
  games.clock = clock;
  configureGameServices(games);

  gameServices().activate();
  gameServices().localUser().authenticate(nullptr);
  // With zero latency the answer is due without moving the clock, but it still crosses from the
  // worker to the main queue, so `settle` and `drain` remain necessary.
  settle();
  engine::mainThread::drain();
  gameServices().showAchievementsUI();
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::load("i", {}, [&](auto a, auto) { ad = a; });
  settle();
  engine::mainThread::drain();
  ASSERT_TRUE(currentOverlay());
  EXPECT_EQ(currentOverlay()->title, "Achievements");
  ASSERT_TRUE(ad);
  // The achievements screen is still open at this point, so the changed title shows precedence,
  // not replacement of a closed screen.
  ad->show();
  EXPECT_EQ(currentOverlay()->title, "Advertisement");
}

TEST_F(ServicesTest, FinishingPendingAnswersRunsChainedRequestsToTheEnd) {
  LocalGameServicesSettings games;
  games.latency = 1ms;  // the wall clock: the worker thread answers by itself
  configureGameServices(games);
  gameServices().activate();
  std::vector<std::string> steps;
  gameServices().localUser().authenticate([&](bool ok) {
    steps.push_back(ok ? "signed in" : "declined");
    gameServices().reportProgress("combo", 100, [&](bool unlocked) {
      steps.push_back(unlocked ? "unlocked" : "refused");
    });
  });
  // The progress report is only made inside the sign-in callback, so waiting for the requests
  // pending at the start would not be enough: answers must be run and the requests they make
  // waited for in turn. The 10 s is an upper limit; the two answers need about 1 ms each.
  EXPECT_TRUE(finishPendingAnswers(10s));
  EXPECT_EQ(steps, (std::vector<std::string>{"signed in", "unlocked"}));
  EXPECT_TRUE(finishPendingAnswers(0ms)) << "nothing left";
}

}  // namespace
