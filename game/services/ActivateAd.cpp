#include "game/services/ActivateAd.h"

#include "game/services/GoogleAdsManager.h"

void ActivateAd::operations(engine::Operations<ActivateAd>& ops) {
  ops("FireRewardedAd", &ActivateAd::FireRewardedAd);
  ops("FireInterstitialAd", &ActivateAd::FireInterstitialAd);
}

// The ad service normally exists from the menu on; a scene run without it (a test scene, a
// level started directly) gets buttons that do nothing rather than a crash.
void ActivateAd::start() {
  if (GoogleAdsManager::i) GoogleAdsManager::i->LoadRewardedAd();
}

void ActivateAd::FireRewardedAd(int val) {
  if (GoogleAdsManager::i) GoogleAdsManager::i->ShowRewardedAd(val);
}

void ActivateAd::FireInterstitialAd() {
  if (GoogleAdsManager::i) GoogleAdsManager::i->ShowInterstitialAd();
}
