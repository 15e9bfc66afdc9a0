#pragma once
// The game's ad service: one object kept across scene loads that initialises the ad SDK once
// per process, keeps a rewarded and an interstitial ad loaded, shows them on request, reloads
// them after they close or fail, and turns an earned rewarded ad into the bonus of its
// reward code.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdSdk.h"

class GoogleAdsManager : public engine::Behaviour {
  ENGINE_COMPONENT(GoogleAdsManager)

  GoogleAdsManager() = default;
  // A copy carries the ad unit identifiers, never the SDK's ads.
  GoogleAdsManager(const GoogleAdsManager& o)
      : Behaviour(o),
        bannerID(o.bannerID),
        rewardedID(o.rewardedID),
        interstitialID(o.interstitialID) {}

  std::shared_ptr<engine::services::InterstitialAd> _interstitialAd;
  std::shared_ptr<engine::services::BannerView> _bannerView;
  std::shared_ptr<engine::services::RewardedAd> _rewardedAd;
  static inline engine::Ref<GoogleAdsManager> i;
  static inline bool _firedOncePerSession = false;
  std::string bannerID;
  std::string rewardedID;
  std::string interstitialID;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<GoogleAdsManager>& ops);

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focus) override;

  // An empty unit means rewardedID.
  void LoadRewardedAd(const std::string& val = "");
  void ShowRewardedAd(int val);
  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void RemoveBanner();

  // A scene has finished loading.
  void OnSceneLoaded(engine::Scene& scene);

 private:
  void initAds();
  void giveReward(int code, const engine::services::Reward& reward);
};
