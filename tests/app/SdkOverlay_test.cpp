// An ad on screen covers the game: its layer is the last thing drawn, with its countdown.
#include <gtest/gtest.h>

#include <climits>

#include "app/SdkOverlay.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/UiDraw.h"
#include "engine/services/Services.h"

using namespace engine;

namespace {

const UiDrawList* topList() {
  const UiDrawList* top = nullptr;
  for (auto& l : uiDrawLists())
    if (!top || l.sortingOrder >= top->sortingOrder) top = &l;
  return top;
}

bool hasText(const UiDrawList& list, const std::string& prefix) {
  for (auto& item : list.items)
    if (item.kind == UiDrawItem::Text && item.text.text.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(SdkOverlayTest, AShownAdIsDrawnOverEverythingWithItsCountdownAndGoesWhenItCloses) {
  ProcessState::reset();
  services::LocalAdSettings settings;
  settings.latency = std::chrono::milliseconds(0);
  settings.showDuration = std::chrono::milliseconds(300);
  services::configureAds(settings);
  World world;
  app::installSdkOverlay(world);
  uiDrawLists().clear();

  std::shared_ptr<services::RewardedAd> ad;
  services::ads().loadRewardedAd("unit", {}, [&](auto a, auto) { ad = a; });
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
  EXPECT_TRUE(hasText(*top, "Closes in 1 s"));

  services::finishPendingAnswers(std::chrono::seconds(2));
  uiDrawLists().clear();
  world.frame(1 / 60.0f);
  top = topList();
  EXPECT_TRUE(!top || top->sortingOrder != INT_MAX) << "the layer goes with the ad";
  services::shutdown();
}

}  // namespace
