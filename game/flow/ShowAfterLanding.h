#pragma once
// Keeps the end-of-level panel out of sight until the player has seen the helicopter touch
// down on the helipad: the panel's canvas group stays clear and lets pointers through while
// the landing runs, the landing sound plays at touchdown, and the panel fades in a moment
// later. Scene data puts it on the panel that the level end switches on.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

class ShowAfterLanding : public engine::Behaviour {
  ENGINE_COMPONENT(ShowAfterLanding)

  engine::Ref<engine::CanvasGroup> group;
  // Played when the helicopter touches down (or when the panel shows without a landing).
  engine::Ref<engine::AudioSource> landedSound;
  // Game seconds between the touchdown and the panel, and the panel's fade-in.
  float delay = 1;
  float fadeTime = 0.35f;
  // A landing that never ends (the pad out of reach) must not keep the panel away for good.
  float maxWait = 15;

  void describe(engine::Fields& f) override;
  void onEnable() override;
  void update() override;

  // The live helicopter stands on the helipad, or there is no landing to wait for.
  static bool landed();

 private:
  enum class Phase { Landing, Landed, FadingIn, Shown };
  void setShown(float alpha, bool interactive);
  Phase phase_ = Phase::Landing;
  float timer_ = 0;
};
