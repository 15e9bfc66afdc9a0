#pragma once
// The ad SDK's desktop stand-in. It behaves like the phone's: answers come later from a
// thread of its own and are handed to the main loop, loads can come back without an ad, a
// show can fail, and a shown ad covers the game with a full-screen overlay that counts down
// and closes by itself after a fixed wall-clock time (a rewarded ad then pays its reward and
// closes).
#include <chrono>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/services/AdSdk.h"
#include "engine/services/Overlay.h"
#include "engine/services/SdkWorker.h"

namespace engine::services {

struct LocalAdSettings {
  // False: every load answers "no fill".
  bool fill = true;
  // True: no network, every load answers with a network error.
  bool offline = false;
  // Delay of every answer: initialisation, loads, a failed show.
  std::chrono::milliseconds latency{700};
  // True: every show fails (the failed-to-show event) instead of putting the ad up.
  bool showFails = false;
  // How long a shown ad covers the game before it closes.
  std::chrono::milliseconds showDuration{5000};
  std::string rewardType = "Reward";
  double rewardAmount = 1;
  // Null: the wall clock.
  std::shared_ptr<const SdkClock> clock;

  // From the game's settings file: "ads.fill", "ads.offline", "ads.latencySeconds",
  // "ads.showFailure", "ads.showSeconds", "ads.rewardType", "ads.rewardAmount"; absent keys keep
  // the defaults.
  static LocalAdSettings fromConfig();
};

class LocalAdSdk final : public AdSdk, public OverlaySource {
 public:
  explicit LocalAdSdk(LocalAdSettings settings = {});
  // Joins the answer thread; nothing is delivered afterwards, even what was already handed
  // to the main loop.
  ~LocalAdSdk() override;
  LocalAdSdk(const LocalAdSdk&) = delete;
  LocalAdSdk& operator=(const LocalAdSdk&) = delete;

  void initialize(std::function<void()> onComplete) override;
  void loadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          InterstitialAd::LoadCallback callback) override;
  void loadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                      RewardedAd::LoadCallback callback) override;

  std::optional<Overlay> currentOverlay() const override;

  // Applies to requests made from now on (the clock stays the one it was built with).
  void setSettings(const LocalAdSettings& settings);
  const LocalAdSettings& settings() const;
  // Blocks until every answer due by the clock has been handed to the main loop.
  void settle() { worker_.settle(); }
  size_t pendingAnswers() const { return worker_.pending(); }

  struct Core;

 private:
  SdkWorker worker_;
  std::shared_ptr<Core> core_;
};

}  // namespace engine::services
