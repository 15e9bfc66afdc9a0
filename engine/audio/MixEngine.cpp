/*
 * Mixes the pool of voices into stereo output, one short block at a time. Each voice is resampled
 * into the bus of its group, the buses are filtered and folded into their parents, and the sum
 * passes through the listener volume, the limiter and the meter. Handles carry a generation
 * number, so one kept after its slot was reused finds nothing. Voice positions, filter state and
 * limiter gain carry over from block to block, which is why the whole engine is used under one
 * lock.
 */
#include "engine/audio/MixEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"

namespace engine::audio::detail {

// Both channels share one gain, taken from the louder, so limiting does not shift the stereo
// balance. A peak of 1.7825 asks for a gain of about 0.5, which applies to that same frame.
void Limiter::process(float* s, int frames, Meter& meter) {
  // One-pole recovery: about 63% of the way back per release time.
  static const float release = 1 - std::exp(-1.0f / (kReleaseSeconds * kSampleRate));
  for (int i = 0; i < frames; ++i) {
    float& l = s[2 * i];
    float& r = s[2 * i + 1];
    const float peak = std::max(std::abs(l), std::abs(r));
    meter.mixPeak = std::max(meter.mixPeak, peak);
    // Measured before the gain is applied, with the level cut to full scale for the sum of
    // squares.
    for (float x : {l, r}) {
      const float cut = std::clamp(x, -1.0f, 1.0f);
      meter.mixSumSquares += static_cast<double>(cut) * cut;
      if (std::abs(x) >= 1) ++meter.mixClipped;
    }
    const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
    if (peak > kCeiling) meter.limited += 2;
    if (wanted < gain_)
      gain_ = wanted;
    else
      gain_ += (wanted - gain_) * release;
    l *= gain_;
    r *= gain_;
  }
}

MixEngine& MixEngine::get() {
  static MixEngine engine;
  return engine;
}

Voice* MixEngine::startVoice(std::shared_ptr<const AudioClip> clip, VoiceHandle& handle) {
  int pick = -1;
  for (int i = 0; i < kMaxVoices; ++i)
    if (!voices_[i].active) {
      pick = i;
      break;
    }
  if (pick < 0) {
    // Steal the oldest sound that ends by itself; loops are what the player would miss.
    for (int i = 0; i < kMaxVoices; ++i)
      if (!voices_[i].loop && (pick < 0 || voices_[i].startOrder < voices_[pick].startOrder))
        pick = i;
    if (pick < 0) return nullptr;
  }
  Voice& v = voices_[pick];
  // Carried across the reset below: if the slot was at generation 7, the new handle holds 8 and
  // old handles with 7 no longer match.
  const uint32_t generation = v.generation + 1;
  v = Voice{};
  v.clip = std::move(clip);
  v.generation = generation;
  v.startOrder = ++startCounter_;
  v.active = true;
  handle = {pick, generation};
  return &v;
}

Voice* MixEngine::voice(VoiceHandle h) {
  if (h.index < 0 || h.index >= kMaxVoices) return nullptr;
  Voice& v = voices_[h.index];
  return v.active && v.generation == h.generation ? &v : nullptr;
}

void MixEngine::stopVoice(VoiceHandle h) {
  if (Voice* v = voice(h)) {
    v->active = false;
    v->clip.reset();
    v->owner = nullptr;
  }
}

void MixEngine::stopOwnedBy(const AudioSource* owner) {
  for (auto& v : voices_)
    if (v.active && v.owner == owner) {
      v.active = false;
      v.clip.reset();
      v.owner = nullptr;
    }
}

// The buses hold kBlockFrames frames, so longer requests are split: 1024 frames become two blocks
// of 512.
void MixEngine::render(float* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    renderBlock(out, n);
    out += n * 2;
    frames -= n;
  }
}

// Adds to the bus, reading the clip by linear interpolation. At rate 1.5 the second output frame
// sits at position 1.5, halfway between clip frames 1 and 2.
void MixEngine::mixVoice(Voice& v, float* bus, int frames) {
  const float* s = v.clip->samples().data();
  const size_t length = v.clip->frames();
  if (length == 0) {
    v.finished = true;
    return;
  }
  const double len = static_cast<double>(length);
  const double rate = v.rate;
  const float gain = v.gain * v.scale;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= len) {
      if (!v.loop) break;
      // The remainder keeps the fraction, so a loop does not drift: position 100.5 in a 100-frame
      // clip becomes 0.5. It also covers a step longer than the clip.
      pos = std::fmod(pos, len);
    }
    const size_t a = static_cast<size_t>(pos);
    size_t b = a + 1;
    // The last frame blends into the first when looping; otherwise it blends with itself, so
    // nothing past the end is read.
    if (b >= length) b = v.loop ? 0 : a;
    const float t = static_cast<float>(pos - static_cast<double>(a));
    bus[2 * i] += (s[2 * a] + (s[2 * b] - s[2 * a]) * t) * gain;
    bus[2 * i + 1] += (s[2 * a + 1] + (s[2 * b + 1] - s[2 * a + 1]) * t) * gain;
    pos += rate;
  }
  // Only marked here. The slot keeps its clip, because releasing it could free memory on the
  // device thread.
  if (!v.loop && pos >= len) v.finished = true;
  v.position = pos;
}

void MixEngine::renderBlock(float* out, int frames) {
  const AudioMixer& mixer = AudioMixer::main();
  const int groups = std::min(mixer.groupCount(), AudioMixer::kMaxGroups);
  // Filter memory from another mixer's groups would leak old sound into the new ones.
  if (filtersFor_ != &mixer) {
    filters_.fill(Biquad{});
    filtersFor_ = &mixer;
  }
  for (int g = 0; g < groups; ++g) std::fill_n(buses_[g].data(), frames * 2, 0.0f);
  for (auto& v : voices_)
    if (v.active && !v.finished && v.clip)
      mixVoice(v, buses_[std::clamp(v.group, 0, groups - 1)].data(), frames);

  std::fill_n(out, frames * 2, 0.0f);
  // Parents come before their children in the list, so walking it backwards folds each bus
  // into its parent after the parent's own voices and before the parent is processed.
  for (int g = groups - 1; g >= 0; --g) {
    float* bus = buses_[g].data();
    Biquad& f = filters_[g];
    const float cutoff = mixer.mixLowpass(g);
    if (cutoff < std::min(AudioMixer::kLowpassOff, 0.45f * kSampleRate)) {
      // Coefficients are worked out only when the cutoff moves; z1 and z2 are kept, so a sweep
      // continues without a break in the signal.
      if (cutoff != f.cutoff) {
        if (f.cutoff < 0) f = Biquad{};  // coming out of bypass: start from rest
        const float w0 = 2 * std::numbers::pi_v<float> * std::max(cutoff, 10.0f) / kSampleRate;
        constexpr float kQ = 0.70710678f;  // Butterworth: flat pass band, no resonant peak
        const float alpha = std::sin(w0) / (2 * kQ);
        const float c = std::cos(w0);
        const float a0 = 1 + alpha;
        f.b0 = (1 - c) / 2 / a0;
        f.b1 = (1 - c) / a0;
        f.b2 = f.b0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        f.cutoff = cutoff;
      }
      for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < 2; ++ch) {
          const float x = bus[2 * i + ch];
          const float y = f.b0 * x + f.z1[ch];
          f.z1[ch] = f.b1 * x - f.a1 * y + f.z2[ch];
          f.z2[ch] = f.b2 * x - f.a2 * y;
          bus[2 * i + ch] = y;
        }
    } else {
      // Marks the bypass, so the next use of the filter starts with cleared memory.
      f.cutoff = -1;
    }
    const float gain = mixer.mixGain(g);
    const int parent = mixer.groupParent(g);
    // A bus with a higher index has already been folded, so anything added to it now would be
    // lost; such a group goes straight to the output.
    float* target = parent >= 0 && parent < g ? buses_[parent].data() : out;
    if (gain != 0)
      for (int i = 0; i < frames * 2; ++i) target[i] += bus[i] * gain;
  }
  // Applied ahead of the limiter, so the limiter reacts to the level that is actually sent out.
  const float listener = listenerVolume;
  for (int i = 0; i < frames * 2; ++i) out[i] *= listener;
  limiter.process(out, frames, meter);
  for (int i = 0; i < frames * 2; ++i) {
    const float a = std::abs(out[i]);
    if (a >= 1) ++meter.clipped;
    meter.peak = std::max(meter.peak, a);
    meter.sumSquares += static_cast<double>(out[i]) * out[i];
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
  // Counts single channel values, matching sumSquares: 512 frames add 1024, and the root of
  // sumSquares / samples is the RMS level.
  meter.samples += static_cast<uint64_t>(frames) * 2;
}

}  // namespace engine::audio::detail
