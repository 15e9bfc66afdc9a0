#pragma once
// Sound clips, decoded once into the mixer's own format so playback never converts.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Loads a WAV file under assets/ (or an absolute path). Null with a message naming the file
  // when it is missing or not a WAV the engine reads. Fits an asset registry's loader slot.
  static std::shared_ptr<AudioClip> load(const std::string& assetPath, std::string& error);
  // Decodes WAV bytes; name is only used in messages.
  static std::shared_ptr<AudioClip> fromWav(std::span<const uint8_t> bytes, const std::string& name,
                                            std::string& error);
  // Interleaved samples with channels per frame at rate frames per second (generated sounds).
  static std::shared_ptr<AudioClip> fromSamples(std::string name, std::span<const float> samples,
                                                int channels, int rate);

  const std::string& name() const { return name_; }
  float length() const;  // seconds
  size_t frames() const { return samples_.size() / 2; }
  // Interleaved stereo at the mixer rate.
  const std::vector<float>& samples() const { return samples_; }
  int sourceRate() const { return sourceRate_; }
  int sourceChannels() const { return sourceChannels_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sourceRate_ = 0;
  int sourceChannels_ = 0;
};

}  // namespace engine
