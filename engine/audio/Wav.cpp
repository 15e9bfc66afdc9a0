/*
 * Decodes a WAV image in memory into interleaved floats by walking its chunks in order. The format
 * chunk sets how samples are read, so it has to come before the data chunk; other chunks are
 * skipped. Decoding ends at the first data chunk, and failures return an empty result with a
 * message in error. Sizes read from the bytes are checked against what is really there before
 * samples are read.
 */
#include "engine/audio/Wav.h"

#include <cstring>

namespace engine::audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool tag(const uint8_t* p, const char* t) { return std::memcmp(p, t, 4) == 0; }

// Relies on decodeWav having checked the format and bit depth: float that is not 32-bit is read as
// 64-bit, and the default case takes PCM as 32-bit.
float sampleAt(const uint8_t* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      uint32_t v = u32(p);
      float f;
      std::memcpy(&f, &v, sizeof f);
      return f;
    }
    uint64_t v = static_cast<uint64_t>(u32(p)) | (static_cast<uint64_t>(u32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &v, sizeof d);
    return static_cast<float>(d);
  }
  switch (bits) {
    case 8:
      return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
    case 16:
      // Dividing by 32768 maps -32768 to exactly -1, while 32767 ends just below 1.
      return static_cast<int16_t>(u16(p)) / 32768.0f;
    // The bytes 00 00 80 become 0x80000000, shift down to -8388608 and give -1.
    case 24: {
      // Placed in the top three bytes so the shift back down keeps the sign.
      int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                       (static_cast<uint32_t>(p[1]) << 16) |
                                       (static_cast<uint32_t>(p[2]) << 24)) >>
                  8;
      return v / 8388608.0f;
    }
    default:
      return static_cast<int32_t>(u32(p)) / 2147483648.0f;
  }
}

}  // namespace

std::optional<DecodedWav> decodeWav(std::span<const uint8_t> bytes, std::string& error) {
  const uint8_t* d = bytes.data();
  const size_t n = bytes.size();
  if (n < 12 || !tag(d, "RIFF") || !tag(d + 8, "WAVE")) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return std::nullopt;
  }
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  // Requires a whole chunk header, which also keeps the subtraction for available from going below
  // zero.
  while (pos + 8 <= n) {
    const uint8_t* chunk = d + pos;
    const size_t size = u32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = n - body;
    if (tag(chunk, "fmt ")) {
      if (size < 16 || available < 16) {
        error = "format chunk is too short";
        return std::nullopt;
      }
      const uint8_t* f = d + body;
      format = u16(f);
      channels = u16(f + 2);
      rate = u32(f + 4);
      blockAlign = u16(f + 12);
      bits = u16(f + 14);
      // The real encoding sits further into the chunk, so the longer length is checked before it
      // is read.
      if (format == kFormatExtensible) {
        if (size < 40 || available < 40) {
          error = "extensible format chunk is too short";
          return std::nullopt;
        }
        format = u16(f + 24);  // the sub-format GUID starts with the plain format tag
      }
      haveFormat = true;
    } else if (tag(chunk, "data")) {
      if (!haveFormat) {
        error = "data chunk comes before the format chunk";
        return std::nullopt;
      }
      const bool pcm =
          format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool flt = format == kFormatFloat && (bits == 32 || bits == 64);
      if (!pcm && !flt) {
        error = "unsupported encoding (format tag " + std::to_string(format) + ", " +
                std::to_string(bits) + " bits); use PCM or float";
        return std::nullopt;
      }
      const int bytesPerSample = bits / 8;
      // A block may be larger than its samples need, but not smaller, or reads would run into the
      // next frame. 16-bit stereo needs at least 4 bytes. This also rules out a zero block size
      // before the division below.
      if (channels == 0 || rate == 0 || blockAlign < channels * bytesPerSample) {
        error = "invalid format (" + std::to_string(channels) + " channels, " +
                std::to_string(rate) + " Hz, block of " + std::to_string(blockAlign) + " bytes)";
        return std::nullopt;
      }
      // A data chunk cut short keeps its whole frames.
      const size_t frames = std::min(size, available) / blockAlign;
      // With 10 bytes left and blocks of 4, two frames are decoded and the last 2 bytes are
      // dropped.
      DecodedWav out;
      out.rate = static_cast<int>(rate);
      out.channels = channels;
      out.samples.resize(frames * channels);
      for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
          out.samples[i * channels + c] =
              sampleAt(d + body + i * blockAlign + c * bytesPerSample, format, bits);
      return out;
    }
    // A 5-byte chunk whose body starts at 20 puts the next header at 26. A size reaching past the
    // end simply ends the loop.
    pos = body + size + (size & 1);  // chunks are padded to an even length
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

}  // namespace engine::audio
