#pragma once
// Shared pieces of the audio tests: a headless audio service around a World, clips whose
// output is easy to predict, and a loudness measure.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace audiotest {

// A flat signal: through unity gain the output equals value on both sides, so gains read
// straight off the mixed samples.
inline std::shared_ptr<engine::AudioClip> flatClip(float seconds, float value = 0.5f) {
  std::vector<float> s(static_cast<size_t>(seconds * engine::audio::kSampleRate), value);
  return engine::AudioClip::fromSamples("flat", s, 1, engine::audio::kSampleRate);
}

inline std::shared_ptr<engine::AudioClip> toneClip(float seconds, float hz,
                                                   float amplitude = 0.5f) {
  const int rate = engine::audio::kSampleRate;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
  return engine::AudioClip::fromSamples("tone", s, 1, rate);
}

// Root mean square of frames [from, to) of interleaved stereo samples.
inline double rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size() / 2);
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from * 2; i < to * 2; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>((to - from) * 2));
}

// Unity gains everywhere, so a source's own settings read straight off the output; the game's
// tuned mixer has tests of its own.
inline std::shared_ptr<engine::AudioMixer> neutralMixer() {
  std::string error;
  auto m = engine::AudioMixer::fromJson(nlohmann::json::parse(R"({
    "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master"},
               {"name": "Music", "parent": "Master"}],
    "parameters": {"sfxVol": {"group": "SFX"}, "musicVol": {"group": "Music"}},
    "snapshots": [{"name": "Normal"},
                  {"name": "Lowpass", "groups": {"SFX": {"lowpass": 900}, "Music": {"lowpass": 900}}}]
  })"),
                                        "neutral.json", error);
  EXPECT_TRUE(m) << error;
  return m;
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::reset();
    engine::audio::initialize(true);
    engine::AudioMixer::setMain(neutralMixer());
  }
  void TearDown() override { engine::audio::shutdown(); }

  // A source on a new object, not yet playing (playOnAwake found no clip to play).
  engine::AudioSource& makeSource(std::shared_ptr<engine::AudioClip> clip,
                                  std::string output = "SFX", const char* name = "Speaker") {
    auto& obj = world.createObject(name);
    auto& src = obj.addComponent<engine::AudioSource>();
    src.clip = std::move(clip);
    src.output = std::move(output);
    return src;
  }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }

  engine::World world;
};

}  // namespace audiotest
