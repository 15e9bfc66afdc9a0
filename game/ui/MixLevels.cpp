#include "game/ui/MixLevels.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace {
engine::Slider* sliderNamed(const char* name) {
  engine::GameObject* o = engine::find(name);
  return o ? o->getComponent<engine::Slider>() : nullptr;
}

// A stored value the slider can take, or nothing: a missing key, a text, or a number off the
// slider's range leaves the slider where the scene put it.
void restore(engine::Slider* slider, const char* key) {
  if (!slider) return;
  const auto type = engine::Prefs::typeOf(key);
  if (!type) return;
  float v = 0;
  if (*type == engine::Prefs::Type::Float) {
    v = engine::Prefs::getFloat(key);
  } else if (*type == engine::Prefs::Type::Int) {
    v = static_cast<float>(engine::Prefs::getInt(key));
  } else {
    engine::log::warning(std::string("Stored ") + key + " is not a number; the slider keeps " +
                         "its place");
    return;
  }
  if (!std::isfinite(v) || v < slider->minValue() || v > slider->maxValue()) {
    engine::log::warning(std::string("Stored ") + key + " is off the slider; the slider keeps " +
                         "its place");
    return;
  }
  slider->setValue(v);
}
}  // namespace

void MixLevels::describe(engine::Fields& f) {
  f("masterMixer", masterMixer);
  f("aud", aud);
  f("mus", mus);
}

void MixLevels::operations(engine::Operations<MixLevels>& ops) {
  ops("SetSfxLvl", &MixLevels::SetSfxLvl);
  ops("SetMusicLvl", &MixLevels::SetMusicLvl);
}

void MixLevels::awake() {
  aud = sliderNamed("AudioSlider");
  mus = sliderNamed("MusicSlider");
}

void MixLevels::start() {
  // Only a real change raises the slider's event, which sets the mixer and stores the value.
  restore(aud.get(), "AudioSlider");
  restore(mus.get(), "MusicSlider");
}

void MixLevels::SetSfxLvl(float sfxLvl) { apply(aud, sfxLvl, "sfxVol", "AudioSlider"); }
void MixLevels::SetMusicLvl(float musicLvl) { apply(mus, musicLvl, "musicVol", "MusicSlider"); }

// The silent test and the stored value read the slider, not the argument.
void MixLevels::apply(const engine::Ref<engine::Slider>& slider, float level, const char* parameter,
                      const char* key) {
  if (masterMixer) masterMixer->setFloat(parameter, 3 * level);
  if (!slider) return;
  if (slider->value() == kSilentPosition && masterMixer)
    masterMixer->setFloat(parameter, kSilentDb);
  engine::Prefs::setFloat(key, slider->value());
}
