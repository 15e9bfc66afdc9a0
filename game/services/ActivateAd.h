#pragma once
// What on-screen ad buttons call; it also starts a rewarded-ad load before its first frame, so
// that a screen with ad buttons finds one on the way.
#include "engine/core/World.h"

class ActivateAd : public engine::Behaviour {
  ENGINE_COMPONENT(ActivateAd)

  static void operations(engine::Operations<ActivateAd>& ops);
  void start() override;

  void FireRewardedAd(int val);
  void FireInterstitialAd();
};
