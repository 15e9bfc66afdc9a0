#pragma once
// Watchers that raise their button's click on every frame while a volume slider stands at its
// silent position, so what the button shows follows the slider.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

template <const char* SliderName>
class SilentSliderWatcher : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> watched;

  void awake() override {
    if (engine::GameObject* o = engine::find(SliderName))
      watched = o->getComponent<engine::Slider>();
  }
  void update() override {
    if (!watched || watched->value() != -8) return;
    // Raised whether or not the button is interactable.
    if (auto* button = gameObject().getComponent<engine::Button>()) button->onClick.invoke();
  }
};

inline constexpr char kAudioSliderName[] = "AudioSlider";
inline constexpr char kMusicSliderName[] = "MusicSlider";

class AudioTouchButtonsPersistance : public SilentSliderWatcher<kAudioSliderName> {
  ENGINE_COMPONENT(AudioTouchButtonsPersistance)
  void describe(engine::Fields& f) override { f("aud", watched); }
};

class MusicTouchButtonsPersistance : public SilentSliderWatcher<kMusicSliderName> {
  ENGINE_COMPONENT(MusicTouchButtonsPersistance)
  void describe(engine::Fields& f) override { f("mus", watched); }
};
