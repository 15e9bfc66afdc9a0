#pragma once
// The sound-effects and music sliders: each drives an exposed parameter of the mixer and is
// remembered in the plain preference store. -8 is the silent position.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"

class MixLevels : public engine::Behaviour {
  ENGINE_COMPONENT(MixLevels)

  static constexpr float kSilentPosition = -8;
  // Far enough down that nothing is heard, unlike 3 × -8 = -24 dB.
  static constexpr float kSilentDb = -50;

  std::shared_ptr<engine::AudioMixer> masterMixer;
  engine::Ref<engine::Slider> aud;
  engine::Ref<engine::Slider> mus;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<MixLevels>& ops);
  void awake() override;
  void start() override;

  void SetSfxLvl(float sfxLvl);
  void SetMusicLvl(float musicLvl);

 private:
  void apply(const engine::Ref<engine::Slider>& slider, float level, const char* parameter,
             const char* key);
};
