#pragma once
// RIFF/WAVE decoding: PCM 8/16/24/32-bit, IEEE float 32/64-bit, plain or extensible headers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

struct DecodedWav {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// On failure the message says what is wrong with the data (the caller adds the file name).
std::optional<DecodedWav> decodeWav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine::audio
