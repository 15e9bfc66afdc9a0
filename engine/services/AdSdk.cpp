/*
 * Forwards the static load calls to the process's ad SDK and formats ad errors as text.
 */
#include "engine/services/AdSdk.h"

#include "engine/services/Services.h"

namespace engine::services {

// A NoFill error in the default domain reads "Code: 3, Domain: local-ads, Message: No ad to show."
std::string AdError::text() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

void InterstitialAd::load(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback callback) {
  ads().loadInterstitialAd(adUnitId, request, std::move(callback));
}

void RewardedAd::load(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback callback) {
  ads().loadRewardedAd(adUnitId, request, std::move(callback));
}

}  // namespace engine::services
