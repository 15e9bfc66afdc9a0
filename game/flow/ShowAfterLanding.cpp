#include "game/flow/ShowAfterLanding.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/player/Heli.h"
#include "game/player/PlayerMovement.h"

namespace {
// The landing glide arrives exactly on the pad; this only absorbs float rounding.
constexpr float kOnThePad = 0.05f;
}  // namespace

void ShowAfterLanding::describe(engine::Fields& f) {
  f("group", group, engine::Required{});
  f("landedSound", landedSound);
  f("delay", delay);
  f("fadeTime", fadeTime);
  f("maxWait", maxWait);
}

void ShowAfterLanding::setShown(float alpha, bool interactive) {
  if (!group) return;
  group->alpha = alpha;
  group->blocksRaycasts = interactive;
  group->interactable = interactive;
}

void ShowAfterLanding::onEnable() {
  phase_ = Phase::Landing;
  timer_ = 0;
  setShown(0, false);
}

bool ShowAfterLanding::landed() {
  if (!Heli::i) return true;
  const auto* movement = Heli::i->gameObject().getComponent<PlayerMovement>();
  if (!movement || !movement->isLanding) return true;
  // Without a helipad the helicopter levels out and spins where it is: that is its landing.
  if (!movement->finish) return !movement->active;
  return glm::distance(Heli::i->transform().position(), movement->finish->position()) <= kOnThePad;
}

void ShowAfterLanding::update() {
  const float dt = engine::Time::deltaTime();
  timer_ += dt;
  switch (phase_) {
    case Phase::Landing:
      if (!landed() && timer_ < maxWait) return;
      if (landedSound) landedSound->play();
      phase_ = Phase::Landed;
      timer_ = 0;
      return;
    case Phase::Landed:
      if (timer_ < delay) return;
      phase_ = Phase::FadingIn;
      timer_ = 0;
      [[fallthrough]];
    case Phase::FadingIn: {
      const float alpha = fadeTime > 0 ? std::min(1.0f, timer_ / fadeTime) : 1.0f;
      // Taps reach the panel's buttons only once it can be read.
      setShown(alpha, alpha >= 1);
      if (alpha >= 1) phase_ = Phase::Shown;
      return;
    }
    case Phase::Shown:
      return;
  }
}
