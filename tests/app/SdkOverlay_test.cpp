// An ad on screen covers the game: its layer is the last thing drawn, with its countdown.
#include "app/SdkOverlay.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/render/UiDraw.h"
#include "engine/services/Services.h"

using namespace engine;

namespace {

// Gives the list with the highest sortingOrder, the later one on a tie, or null when there are
// none. The pointer goes into uiDrawLists(), so it must be fetched again once the lists are
// cleared or redrawn.
const UiDrawList* topList() {
  const UiDrawList* top = nullptr;
  for (auto& l : uiDrawLists())
    if (!top || l.sortingOrder >= top->sortingOrder) top = &l;
  return top;
}

bool hasText(const UiDrawList& list, const std::string& prefix) {
  // Matching the start of the text is enough, since rfind from 0 looks nowhere else.
  for (auto& item : list.items)
    if (item.kind == UiDrawItem::Text && item.text.text.rfind(prefix, 0) == 0) return true;
  return false;
}

// Ads that load at once and stay up for 0.3 s, over a world with the overlay installed.
class SdkOverlayTest : public ::testing::Test {
 protected:
  // Process-wide state is reset first, and the ad settings are in place before the world and its
  // overlay exist.
  SdkOverlayTest() {
    ProcessState::reset();
    services::LocalAdSettings settings;
    settings.latency = std::chrono::milliseconds(0);
    settings.showDuration = std::chrono::milliseconds(300);
    services::configureAds(settings);
    world = std::make_unique<World>();
    app::installSdkOverlay(*world);
    uiDrawLists().clear();
  }
  // Undoes the set-up in reverse: the services stop while the world is still there, and the state
  // is reset last.
  ~SdkOverlayTest() override {
    services::shutdown();
    world.reset();
    ProcessState::reset();
  }
  std::unique_ptr<World> world;
};

TEST_F(SdkOverlayTest, AShownAdIsDrawnOverEverythingWithItsCountdownAndGoesWhenItCloses) {
  World& world = *this->world;
  std::shared_ptr<services::RewardedAd> ad;
  services::ads().loadRewardedAd("unit", {}, [&](auto a, auto) { ad = a; });
  // The answer to the load comes back through the main thread's queue. settle waits until it is
  // there, and drain runs the callback that fills ad.
  services::settle();
  mainThread::drain();
  ASSERT_TRUE(ad);
  world.frame(1 / 60.0f);
  const UiDrawList* top = topList();
  EXPECT_TRUE(!top || top->sortingOrder != INT_MAX) << "nothing covers the game before the show";

  ad->show([](const services::Reward&) {});
  world.frame(1 / 60.0f);
  top = topList();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->sortingOrder, INT_MAX);
  // 300 ms shows as 1 s, so the countdown rounds up.
  EXPECT_TRUE(hasText(*top, "Closes in 1 s"));

  // The limit of 2 s is well above the ad's 0.3 s, so the ad has closed when this returns.
  services::finishPendingAnswers(std::chrono::seconds(2));
  // With the old lists gone, what topList finds next was drawn by the following frame.
  uiDrawLists().clear();
  world.frame(1 / 60.0f);
  top = topList();
  EXPECT_TRUE(!top || top->sortingOrder != INT_MAX) << "the layer goes with the ad";
}

class Ticker : public Behaviour {
  ENGINE_COMPONENT(Ticker)
 public:
  int updates = 0;
  void update() override { ++updates; }
};

// On a phone a full-screen ad is another screen: the game stops under it and its touches go
// to the ad. What was held when it came up is let go.
TEST_F(SdkOverlayTest, AnAdOnScreenPausesTheGameAndTakesTheInput) {
  World& world = *this->world;
  auto& ticker = world.createObject("Ticker").addComponent<Ticker>();
  std::shared_ptr<services::RewardedAd> ad;
  services::ads().loadRewardedAd("unit", {}, [&](auto a, auto) { ad = a; });
  services::settle();
  // The frame drains the main thread's queue here, so ad is filled without a call to drain.
  world.frame(1 / 60.0f);
  ASSERT_TRUE(ad);
  inputEvents::setButton("Fire1", true);
  inputEvents::pointerDown(1, {100, 100});
  world.frame(1 / 60.0f);
  // The button and the touch must be held before the ad comes, or the checks for their release
  // would pass without proving anything.
  ASSERT_TRUE(Input::getButton("Fire1"));
  ASSERT_EQ(Input::touchCount(), 1);

  ad->show([](const services::Reward&) {});
  // Taken before the first frame under the ad, so even one update in the frames that follow would
  // show.
  const int updates = ticker.updates;
  const float time = Time::time();
  world.frame(1 / 60.0f);
  EXPECT_FALSE(Input::getButton("Fire1")) << "let go when the ad came up";
  EXPECT_FALSE(Input::getMouseButton(0));
  inputEvents::pointerDown(2, {300, 300});
  inputEvents::keyDown("Space");
  world.frame(1 / 60.0f);
  EXPECT_EQ(ticker.updates, updates) << "nothing of the game runs under the ad";
  EXPECT_EQ(Time::time(), time);
  EXPECT_FALSE(Input::getMouseButton(0)) << "the ad takes the touches";
  EXPECT_FALSE(Input::getKey("Space"));

  services::finishPendingAnswers(std::chrono::seconds(2));  // the ad closes
  world.frame(1 / 60.0f);
  EXPECT_GT(ticker.updates, updates);
  EXPECT_GT(Time::time(), time);
  inputEvents::pointerDown(3, {300, 300});
  // No frame runs between the press and this check: the input is taken as soon as it arrives.
  EXPECT_TRUE(Input::getMouseButton(0)) << "the game has its input back";
}

}  // namespace
