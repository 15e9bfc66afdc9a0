#pragma once
// The mobile ad SDK as the game uses it: initialisation, empty ad requests, interstitial and
// rewarded ads (load, can-show test, show, destroy, closed and failed-to-show events, the
// earned reward), banner views (destroy) and the text form of its errors.
//
// Callbacks and events are always delivered on the main loop (the SDK answers from a thread
// of its own and hands its answers over). Every call is made from the main loop.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/SdkEvent.h"

namespace engine::services {

struct AdError {
  enum Code { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, ShowError = 4 };
  int code = InternalError;
  std::string message;
  std::string domain = "local-ads";
  // The form the game writes to its log.
  std::string text() const;
};

// What the game passes with every load. It carries nothing: the game never targets its ads.
struct AdRequest {};

struct Reward {
  std::string type;
  double amount = 0;
};

class InterstitialAd {
 public:
  // Exactly one of the two is set on a well-behaved answer; callers treat "no ad" as a
  // failure whatever the error says.
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  // Loads through the process's ad SDK (engine::services::ads()).
  static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

  virtual ~InterstitialAd() = default;
  // Loaded, not shown yet and not destroyed.
  virtual bool canShowAd() const = 0;
  // Puts the ad up. Ends with onAdFullScreenContentClosed, or onAdFullScreenContentFailed
  // when it cannot be shown.
  virtual void show() = 0;
  // Releases the ad; no event follows.
  virtual void destroy() = 0;

  SdkEvent<> onAdFullScreenContentClosed;
  SdkEvent<const AdError&> onAdFullScreenContentFailed;
};

class RewardedAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  using RewardCallback = std::function<void(const Reward&)>;
  static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

  virtual ~RewardedAd() = default;
  virtual bool canShowAd() const = 0;
  // When the user has watched it: onUserEarnedReward, then onAdFullScreenContentClosed.
  virtual void show(RewardCallback onUserEarnedReward) = 0;
  virtual void destroy() = 0;

  SdkEvent<> onAdFullScreenContentClosed;
  SdkEvent<const AdError&> onAdFullScreenContentFailed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void destroy() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual void loadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialAd::LoadCallback callback) = 0;
  virtual void loadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                              RewardedAd::LoadCallback callback) = 0;
};

}  // namespace engine::services
