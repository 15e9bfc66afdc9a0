#pragma once
// The helicopter's lightning aura: while enabled, each emitter stretches beams to every enemy
// in reach. A timed state: it runs 10 seconds and switches itself off; callers that enable it
// also set time to 10 so that a running aura starts its 10 seconds again.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

class PlayerLightnings : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerLightnings)

  static constexpr float kAuraSeconds = 10;

  // Each emitter carries a particle effect (on itself or a child), a renderer and Lightnings.
  std::vector<engine::Ref<engine::GameObject>> lightnings;
  // Seconds of aura left; writers restart it by setting it.
  float time = 0;
  engine::Ref<engine::AudioSource> buzzing;

  void describe(engine::Fields& f) override;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void switchEmitters(bool on);
};
