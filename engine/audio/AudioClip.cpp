/*
 * Turns WAV files or raw samples into clips of interleaved stereo at the mixer rate. load checks
 * and reads the file, fromWav decodes the bytes, and fromSamples converts the result, so loaded
 * and generated sounds share one conversion path. Failures in load and fromWav give null and a
 * message that begins with the clip's path or name.
 */
#include "engine/audio/AudioClip.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/audio/Wav.h"

namespace engine {
namespace {

// Linear interpolation is plenty for short effects recorded at 22 or 44 kHz.
std::vector<float> toMixerFormat(std::span<const float> in, int channels, int rate) {
  // Whole frames only: 7 stereo samples count as 3 frames, so the odd sample at the end is never
  // read.
  const size_t inFrames = channels > 0 ? in.size() / channels : 0;
  auto at = [&](size_t frame, int side) {
    // Mono feeds both sides; beyond two channels only the front pair is kept.
    const int c = channels == 1 ? 0 : side;
    return in[frame * channels + c];
  };
  std::vector<float> out;
  if (inFrames == 0) return out;
  if (rate == audio::kSampleRate) {
    out.resize(inFrames * 2);
    for (size_t i = 0; i < inFrames; ++i) {
      out[2 * i] = at(i, 0);
      out[2 * i + 1] = at(i, 1);
    }
    return out;
  }
  // Source frames per output frame: 24000 Hz gives 0.5, so 100 frames become 200.
  const double step = static_cast<double>(rate) / audio::kSampleRate;
  const size_t outFrames = static_cast<size_t>(inFrames / step);
  out.resize(outFrames * 2);
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = i * step;
    const size_t a = static_cast<size_t>(pos);
    // Upsampling can land beyond the last source frame: with 100 frames and pos 99.5, a and b are
    // both 99, which holds the last sample instead of reading past the end.
    const size_t b = std::min(a + 1, inFrames - 1);
    const float t = static_cast<float>(pos - a);
    for (int side = 0; side < 2; ++side)
      out[2 * i + side] = at(a, side) + (at(b, side) - at(a, side)) * t;
  }
  return out;
}

}  // namespace

float AudioClip::length() const { return static_cast<float>(frames()) / audio::kSampleRate; }

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->sourceRate_ = rate;
  clip->sourceChannels_ = channels;
  // With zero or negative channels or rate the clip is still returned, not null, but it has no
  // samples and a length of 0.
  if (channels > 0 && rate > 0) clip->samples_ = toMixerFormat(samples, channels, rate);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromWav(std::span<const uint8_t> bytes,
                                              const std::string& name, std::string& error) {
  std::string why;
  auto wav = audio::decodeWav(bytes, why);
  if (!wav) {
    error = name + ": " + why;
    return nullptr;
  }
  return fromSamples(name, wav->samples, wav->channels, wav->rate);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& assetPath, std::string& error) {
  const std::string file = audio::resolveAssetPath(assetPath);
  std::error_code ec;
  // Passing ec makes a failed lookup return false instead of throwing, so it is reported as a
  // missing file.
  if (!std::filesystem::exists(file, ec)) {
    error = assetPath + ": sound file not found (" + file + ")";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = assetPath + ": not a file (" + file + ")";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = assetPath + ": cannot open the sound file (" + std::strerror(errno) + ")";
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = assetPath + ": read error";
    return nullptr;
  }
  return fromWav(bytes, assetPath, error);
}

}  // namespace engine
