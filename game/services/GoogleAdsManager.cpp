/*
 * Control enters at awake, which fills in missing ad units and starts the SDK once; the SDK's
 * answer then requests both kinds of ad. Each successful load stores its ad and hooks the two
 * events that end a showing, so one ad's end requests the next. Finished scene loads and regained
 * focus request ads as well. The callbacks given to the SDK hold a Ref to the manager and test it
 * before use, because they may run after the object is gone. Showing needs a stored ad that
 * reports it can be shown; otherwise an error line is logged and nothing else happens.
 */
#include "game/services/GoogleAdsManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/storage/Config.h"
#include "game/flow/GameManager.h"

using engine::services::AdError;
using engine::services::AdRequest;
using engine::services::InterstitialAd;
using engine::services::Reward;
using engine::services::RewardedAd;

namespace {
// Clears both statics together: with only the instance reset, the next manager would take the slot
// but initAds would return at once and request no ads.
engine::ResetOnTest resetAdService([] {
  GoogleAdsManager::i.reset();
  GoogleAdsManager::_firedOncePerSession = false;
});

// An SDK answer may name no error object; the log line then ends after the colon.
std::string errorText(const std::optional<AdError>& e) { return e ? e->text() : std::string(); }

// Shortest text that reads back as the same number: 1 as "1", 2.5 as "2.5".
std::string amountText(double amount) {
  // The shortest text of a double needs at most 24 characters, so 32 are enough. to_chars writes
  // no terminator, which is why the string is built from the range up to end.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
// Whichever way a shown ad ends, its line goes to the log and a fresh ad is loaded.
template <class Ad>
void reloadAfterShow(Ad& ad, engine::Ref<GoogleAdsManager> self, const char* closedText,
                     const char* failedText, void (*reload)(GoogleAdsManager&)) {
  // The handlers run after this function has returned, so closedText and failedText must outlive
  // it; the callers pass string literals. The line is logged even when the manager is gone, since
  // only the reload needs it.
  ad.onAdFullScreenContentClosed.add([self, closedText, reload] {
    engine::log::info(closedText);
    if (self) reload(*self);
  });
  ad.onAdFullScreenContentFailed.add([self, failedText, reload](const AdError& e) {
    engine::log::error(failedText + e.text());
    if (self) reload(*self);
  });
}
}  // namespace

void GoogleAdsManager::describe(engine::Fields& f) {
  f("bannerID", bannerID);
  f("rewardedID", rewardedID);
  f("interstitialID", interstitialID);
}

void GoogleAdsManager::operations(engine::Operations<GoogleAdsManager>& ops) {
  ops("LoadRewardedAd", &GoogleAdsManager::LoadRewardedAd);
  ops("ShowRewardedAd", &GoogleAdsManager::ShowRewardedAd);
  ops("LoadInterstitialAd", &GoogleAdsManager::LoadInterstitialAd);
  ops("ShowInterstitialAd", &GoogleAdsManager::ShowInterstitialAd);
  ops("RemoveBanner", &GoogleAdsManager::RemoveBanner);
}

void GoogleAdsManager::awake() {
  // The account's ad units come from the settings file unless the scene data names others.
  if (bannerID.empty()) bannerID = engine::Config::text("ads.bannerID");
  if (rewardedID.empty()) rewardedID = engine::Config::text("ads.rewardedID");
  if (interstitialID.empty()) interstitialID = engine::Config::text("ads.interstitialID");
  // The first manager takes the slot and survives scene loads; one that awakes while another holds
  // the slot destroys its own object.
  if (!i) {
    engine::World::get().dontDestroyOnLoad(gameObject());
    i = this;
  } else if (i.get() != this) {
    engine::destroy(gameObject());
  }
  // A duplicate gets here too, but the flag set by the first manager makes the call return at
  // once.
  initAds();
}

void GoogleAdsManager::initAds() {
  if (_firedOncePerSession) return;
  // Set before the request, not in its callback, so that a second awake arriving before the SDK
  // answers does not initialise it again.
  _firedOncePerSession = true;
  engine::services::ads().initialize([self = engine::Ref<GoogleAdsManager>(this)] {
    if (!self) return;
    self->LoadRewardedAd();
    self->LoadInterstitialAd();
  });
}

// The scene that was loading when the service was created is not reported; every later one is.
void GoogleAdsManager::start() {
  if (auto* scenes = engine::SceneManager::current())
    scenes->sceneLoadedWithScene.add(this, &GoogleAdsManager::OnSceneLoaded);
}

// Undoes the registration made in start, so the scene manager does not keep calling a destroyed
// object.
void GoogleAdsManager::onDestroy() {
  if (auto* scenes = engine::SceneManager::current())
    scenes->sceneLoadedWithScene.remove(this, &GoogleAdsManager::OnSceneLoaded);
}

// Losing focus does nothing. Regaining it requests both ads without looking at the ones held,
// unlike OnSceneLoaded.
void GoogleAdsManager::onApplicationFocus(bool focus) {
  if (!focus) return;
  LoadInterstitialAd();
  LoadRewardedAd();
}

void GoogleAdsManager::OnSceneLoaded(engine::Scene& scene) {
  engine::log::info("Scene loaded: " + scene.name);
  // A held ad that can still be shown is kept across the scene change; a new one is requested only
  // when it is missing or can no longer be shown.
  if (!_rewardedAd || !_rewardedAd->canShowAd()) LoadRewardedAd();
  if (!_interstitialAd || !_interstitialAd->canShowAd()) LoadInterstitialAd();
}

void GoogleAdsManager::LoadRewardedAd(const std::string& val) {
  engine::log::info("Loading the rewarded ad.");
  const std::string& unit = val.empty() ? rewardedID : val;
  RewardedAd::load(unit, AdRequest{},
                   [self = engine::Ref<GoogleAdsManager>(this)](std::shared_ptr<RewardedAd> ad,
                                                                std::optional<AdError> error) {
                     if (!self) return;
                     // On failure the stored ad stays as it was and no retry is scheduled here;
                     // the next attempt comes from a later scene load, regained focus or a direct
                     // call.
                     if (!ad || error) {
                       engine::log::error("Rewarded ad failed to load: " + errorText(error));
                       return;
                     }
                     engine::log::info("Rewarded ad loaded.");
                     self->_rewardedAd = ad;
                     // Hooked anew for each loaded ad, as the events belong to the ad object and
                     // not to the manager. The reload passes no unit, so it uses rewardedID even
                     // if this ad was loaded from another one.
                     reloadAfterShow(*ad, self, "Rewarded ad closed.",
                                     "Rewarded ad failed to show: ", [](GoogleAdsManager& m) {
                                       m.LoadRewardedAd();
                                     });
                   });
}

void GoogleAdsManager::ShowRewardedAd(int val) {
  if (_rewardedAd && _rewardedAd->canShowAd()) {
    // The reward code travels inside the callback, so the bonus is given when the SDK reports the
    // reward, not when the ad opens.
    _rewardedAd->show([self = engine::Ref<GoogleAdsManager>(this), val](const Reward& reward) {
      if (self) self->giveReward(val, reward);
    });
  } else {
    engine::log::error("Rewarded ad is not ready yet.");
  }
}

// The code alone decides the bonus; the SDK's type and amount are only logged. Code 1 adds 25
// missiles even if the reported amount is 10, and a code outside 0 to 3 changes nothing.
void GoogleAdsManager::giveReward(int code, const Reward& reward) {
  engine::log::info("Rewarded ad rewarded the user. Type: " + reward.type +
                    ", amount: " + amountText(reward.amount));
  switch (code) {
    case 0:
      GameManager::lives += 1;
      // The extra-life panel lives in a level; without a running level there is no count of
      // life ads to lower, but the life is still the player's.
      if (GameManager::i) GameManager::i->lifeAdCount -= 1;
      break;
    case 1:
      GameManager::missilesAmount += 25;
      break;
    case 2:
      GameManager::specialAmount += 1;
      break;
    case 3:
      GameManager::sheildAmount += 1;
      break;
    default:
      break;
  }
}

void GoogleAdsManager::LoadInterstitialAd() {
  // The held ad is released before the new request, so until the answer arrives, or after a failed
  // load, ShowInterstitialAd finds none and logs its error.
  if (_interstitialAd) {
    _interstitialAd->destroy();
    _interstitialAd.reset();
  }
  engine::log::info("Loading the interstitial ad.");
  InterstitialAd::load(
      interstitialID, AdRequest{},
      [self = engine::Ref<GoogleAdsManager>(this)](std::shared_ptr<InterstitialAd> ad,
                                                   std::optional<AdError> error) {
        if (!self) return;
        if (!ad || error) {
          engine::log::error("Interstitial ad failed to load: " + errorText(error));
          return;
        }
        engine::log::info("Interstitial ad loaded.");
        self->_interstitialAd = ad;
        reloadAfterShow(*ad, self, "Interstitial ad closed.", "Interstitial ad failed to show: ",
                        [](GoogleAdsManager& m) { m.LoadInterstitialAd(); });
      });
}

void GoogleAdsManager::ShowInterstitialAd() {
  if (_interstitialAd && _interstitialAd->canShowAd()) {
    engine::log::info("Showing interstitial ad.");
    _interstitialAd->show();
  } else {
    engine::log::error("Interstitial ad is not ready yet.");
  }
}

// Does nothing when no banner is held. Clearing the pointer after destroy means a second call
// cannot destroy the same banner twice.
void GoogleAdsManager::RemoveBanner() {
  if (_bannerView) {
    _bannerView->destroy();
    _bannerView.reset();
  }
}
