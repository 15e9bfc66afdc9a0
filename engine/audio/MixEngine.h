#pragma once
// Inside the audio service: the voice pool and the mixing. The device thread and the main
// thread share it under one short lock; the main thread does every allocation and release.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
class AudioSource;
}

namespace engine::audio::detail {

struct Voice {
  std::shared_ptr<const AudioClip> clip;  // released on the main thread only
  const AudioSource* owner = nullptr;     // main-thread bookkeeping, never read while mixing
  double position = 0;                    // frames into the clip
  float rate = 1;
  float gain = 1;
  float scale = 1;  // a one-shot's volume scale
  int group = 0;
  uint32_t generation = 0;
  uint64_t startOrder = 0;
  bool active = false;
  bool finished = false;  // the mixer reached the end of a clip that does not loop
  bool loop = false;
  bool oneShot = false;
};

struct VoiceHandle {
  int index = -1;
  uint32_t generation = 0;
};

// What the output carried since the meter was last reset, for checking levels in scripted play
// and for measuring the mix. The mix figures are those of the sum before the limiter, cut at
// full scale as a device would cut it: what would be heard without the limiter.
struct Meter {
  uint64_t samples = 0;
  double sumSquares = 0;
  float peak = 0;
  uint64_t clipped = 0;  // output samples at full scale
  uint64_t limited = 0;  // samples the limiter brought down
  double mixSumSquares = 0;
  float mixPeak = 0;
  uint64_t mixClipped = 0;
};

// Keeps the master output under its ceiling: a peak gets exactly the gain that brings it down
// at once, and the gain recovers over the release time. Quiet sound passes untouched and
// nothing is delayed.
class Limiter {
 public:
  static constexpr float kCeiling = 0.8912509f;  // -1 dBFS
  static constexpr float kReleaseSeconds = 0.15f;
  // Stereo frames in place; counts into the meter.
  void process(float* interleaved, int frames, Meter& meter);
  float gain() const { return gain_; }
  void reset() { gain_ = 1; }

 private:
  float gain_ = 1;
};

class MixEngine {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kBlockFrames = 512;

  static MixEngine& get();
  std::mutex& mutex() { return mutex_; }

  // Everything below expects the caller to hold mutex().
  // A free voice, or the oldest non-looping one when all are taken; null when none can go.
  Voice* startVoice(std::shared_ptr<const AudioClip> clip, VoiceHandle& handle);
  Voice* voice(VoiceHandle h);
  void stopVoice(VoiceHandle h);
  void stopOwnedBy(const AudioSource* owner);
  std::array<Voice, kMaxVoices>& voices() { return voices_; }

  float listenerVolume = 1;
  Meter meter;
  Limiter limiter;
  // Adds frames of stereo output to out (zeroed first), mixing every voice through the main
  // mixer's groups.
  void render(float* out, int frames);

 private:
  struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1[2] = {0, 0}, z2[2] = {0, 0};
    float cutoff = -1;
  };
  void renderBlock(float* out, int frames);
  void mixVoice(Voice& v, float* bus, int frames);

  std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  uint64_t startCounter_ = 0;
  std::array<std::array<float, kBlockFrames * 2>, AudioMixer::kMaxGroups> buses_{};
  std::array<Biquad, AudioMixer::kMaxGroups> filters_{};
  const AudioMixer* filtersFor_ = nullptr;  // filter state belongs to one mixer's groups
};

}  // namespace engine::audio::detail

namespace engine::audio::detail {
// Hooks the service's per-frame work into the current World when it is not yet hooked.
void ensureAttached();
}  // namespace engine::audio::detail
