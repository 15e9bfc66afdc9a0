/*
 * Builds WAV files in memory, feeds them to AudioClip and checks the decoded samples or the error
 * text. makeWav turns a WavSpec and a list of float values into bytes, which go either straight to
 * fromWav or through writeTemp to a file for load. Decoded clips are interleaved stereo at 48 kHz
 * whatever the source was, so the tests index samples as 2 * frame for left and 2 * frame + 1 for
 * right. The last test runs the same loader over the game's own sound files.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/Audio.h"

using engine::AudioClip;
namespace fs = std::filesystem;

namespace {

// WAV fields are little-endian, so the low byte goes first; put32 builds on this by writing its
// low half first.
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Byte by byte: g++ 12 warns falsely (-Wstringop-overflow) on inserting the four at once.
void putTag(std::vector<uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// The field order matters: the tests fill this by position, as in {3, 64, 1, 44100} for 64-bit
// float mono. Format 1 is integer PCM and 3 is IEEE float.
struct WavSpec {
  uint16_t format = 1;  // PCM
  uint16_t bits = 16;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  bool extensible = false;
};

// A WAV file whose frames hold the given per-channel values, in the requested encoding.
std::vector<uint8_t> makeWav(const WavSpec& spec, const std::vector<float>& samples) {
  std::vector<uint8_t> data;
  for (float s : samples) {
    if (spec.format == 3 && spec.bits == 32) {
      uint32_t v;
      std::memcpy(&v, &s, 4);
      put32(data, v);
    } else if (spec.format == 3) {
      // The value is widened to a double and its 64 bits are written as two 32-bit halves, low
      // half first.
      double d = s;
      uint64_t v;
      std::memcpy(&v, &d, 8);
      put32(data, static_cast<uint32_t>(v));
      put32(data, static_cast<uint32_t>(v >> 32));
    } else if (spec.bits == 8) {
      // 8-bit WAV samples are unsigned and centred on 128, so 0.5 becomes 128 + 63 = 191. Steps
      // this coarse are why the pcm8 case has the widest tolerance.
      data.push_back(static_cast<uint8_t>(128 + static_cast<int>(s * 127)));
    } else {
      // Wider integers are signed. At 16 bits full scale is 32767, so 0.5 becomes 16383; the loop
      // then writes bits / 8 bytes, lowest first.
      const int64_t full = static_cast<int64_t>(s * ((1LL << (spec.bits - 1)) - 1));
      for (int i = 0; i < spec.bits / 8; ++i) data.push_back((full >> (8 * i)) & 0xFF);
    }
  }
  // Bytes per frame across the channels: 24-bit stereo gives 2 * 24 / 8 = 6.
  const uint16_t block = spec.channels * spec.bits / 8;
  std::vector<uint8_t> b;
  putTag(b, "RIFF");
  put32(b, 0);  // patched below
  putTag(b, "WAVE");
  putTag(b, "LIST");  // an unrelated chunk of odd length, padded
  // The size field says 3 and leaves out the padding byte. A reader that skips exactly 3 bytes
  // lands on the pad and misses the "fmt " tag.
  put32(b, 3);
  b.insert(b.end(), {'a', 'b', 'c', 0});
  putTag(b, "fmt ");
  // The extensible form takes 40 bytes: the basic 16, a 2-byte extension size and the 22-byte
  // extension. Its tag is 0xFFFE, and the real format moves into the extension.
  put32(b, spec.extensible ? 40 : 16);
  put16(b, spec.extensible ? 0xFFFE : spec.format);
  put16(b, spec.channels);
  put32(b, spec.rate);
  put32(b, spec.rate * block);
  put16(b, block);
  put16(b, spec.bits);
  if (spec.extensible) {
    // The extension holds the valid bits, a channel mask of 0 and a 16-byte subformat id. The id's
    // first two bytes carry the real format tag; the other 14 are left zero.
    put16(b, 22);
    put16(b, spec.bits);
    put32(b, 0);
    put16(b, spec.format);
    b.insert(b.end(), 14, 0);
  }
  putTag(b, "data");
  put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  // The RIFF size counts what follows the first 8 bytes, so it can be filled in only when the
  // whole file has been built.
  const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  std::memcpy(b.data() + 4, &riff, 4);
  return b;
}

// The temporary stream is closed at the end of its statement, so the bytes are on disk before a
// caller loads the returned path.
fs::path writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::path p = fs::path(testing::TempDir()) / name;
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return p;
}

TEST(AudioClipDecoding, EncodingsConvertToStereoAtTheMixerRate) {
  struct Case {
    const char* label;
    WavSpec spec;
    float tolerance;
  };
  // Tolerances follow the precision of each encoding. Between them the source rates cover both
  // resampling, from 22050 and 44100, and the 48000 case that needs none.
  const Case cases[] = {
      {"pcm8", {1, 8, 1, 22050}, 0.01f},
      {"pcm16", {1, 16, 1, 22050}, 1e-4f},
      {"pcm24", {1, 24, 1, 44100}, 1e-6f},
      {"pcm32", {1, 32, 1, 48000}, 1e-6f},
      {"float32", {3, 32, 1, 22050}, 1e-6f},
      {"float64", {3, 64, 1, 44100}, 1e-6f},
      {"extensible16", {1, 16, 1, 22050, true}, 1e-4f},
      {"stereo16", {1, 16, 2, 22050}, 1e-4f},
  };
  for (const Case& c : cases) {
    // One second: left at 0.5, right (when there is one) at -0.25.
    std::vector<float> samples;
    for (uint32_t i = 0; i < c.spec.rate; ++i) {
      samples.push_back(0.5f);
      if (c.spec.channels == 2) samples.push_back(-0.25f);
    }
    std::string error;
    auto clip = AudioClip::fromWav(makeWav(c.spec, samples), c.label, error);
    ASSERT_TRUE(clip) << c.label << ": " << error;
    EXPECT_NEAR(clip->length(), 1.0f, 1e-3) << c.label;
    EXPECT_EQ(clip->sourceRate(), static_cast<int>(c.spec.rate));
    const auto& s = clip->samples();
    ASSERT_EQ(s.size(), clip->frames() * 2);
    // A mono source is expected on both sides at the same level.
    const float right = c.spec.channels == 2 ? -0.25f : 0.5f;
    // The first and last frames are included because a resampler is most likely to read outside
    // its input at the ends.
    for (size_t i : {size_t{0}, clip->frames() / 2, clip->frames() - 1}) {
      EXPECT_NEAR(s[2 * i], 0.5f, c.tolerance) << c.label << " frame " << i;
      EXPECT_NEAR(s[2 * i + 1], right, c.tolerance) << c.label << " frame " << i;
    }
  }
}

TEST(AudioClipDecoding, ResamplingKeepsTheWaveform) {
  // A ramp at 22.05 kHz read back at 48 kHz stays a ramp.
  std::vector<float> ramp(22050);
  // Each sample equals its own time in seconds, so output frame i must read i / 48000: frame 997
  // is about 0.0208 whatever the source rate was.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 22050.0f;
  auto clip = AudioClip::fromSamples("ramp", ramp, 1, 22050);
  const auto& s = clip->samples();
  for (size_t i = 0; i < clip->frames(); i += 997)
    EXPECT_NEAR(s[2 * i], static_cast<float>(i) / 48000.0f, 1e-4) << i;
}

TEST(AudioClipLoading, ErrorsSayWhichFileAndWhatIsWrong) {
  auto adpcmBytes = makeWav({1, 16, 1, 22050}, {0.1f, 0.2f});
  // Offset 32 is the 12-byte RIFF header, the 12-byte padded LIST chunk and the 8-byte header of
  // the fmt chunk. Changing the low byte turns tag 1 into tag 2.
  adpcmBytes[32] = 2;  // the fmt chunk's format tag, after the header and the LIST chunk
  std::vector<uint8_t> headerOnly = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  std::vector<uint8_t> text(64, 'x');
  auto noData = makeWav({1, 16, 1, 22050}, {});
  // With no samples the data chunk is just its 8-byte tag and size, so the file now ends right
  // after the fmt chunk.
  noData.resize(noData.size() - 8);  // drop the data chunk header

  struct Case {
    std::string path;
    const char* message;
  };
  const std::string dir = testing::TempDir();
  const Case cases[] = {
      {(fs::path(dir) / "no-such-sound.wav").string(), "sound file not found"},
      {dir, "not a file"},
      {writeTemp("notes.wav", text).string(), "not a WAV file (no RIFF/WAVE header)"},
      {writeTemp("header.wav", headerOnly).string(), "no format chunk"},
      {writeTemp("adpcm.wav", adpcmBytes).string(), "unsupported encoding (format tag 2"},
      {writeTemp("nodata.wav", noData).string(), "no data chunk"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::load(c.path, error)) << c.path;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the path.
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }

  std::string error;
  EXPECT_FALSE(AudioClip::load("sounds/definitely_missing.wav", error));
  EXPECT_NE(error.find("sounds/definitely_missing.wav: sound file not found"), std::string::npos)
      << error;
}

TEST(AudioClipLoading, TruncatedDataKeepsItsWholeFrames) {
  // 200 values make 100 stereo frames of 4 bytes. Losing 6 of the 400 bytes leaves 394, which
  // holds 98 whole frames, while the chunk header still claims 400. At 48 kHz no resampling
  // changes the count.
  auto bytes = makeWav({1, 16, 2, 48000}, std::vector<float>(200, 0.25f));
  bytes.resize(bytes.size() - 6);  // one and a half frames short
  std::string error;
  auto clip = AudioClip::fromWav(bytes, "cut.wav", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->frames(), 98u);
}

TEST(AudioClipLoading, EveryCutOfAFileLoadsOrSaysWhy) {
  const auto whole = makeWav({1, 24, 2, 44100, true}, std::vector<float>(40, 0.3f));
  // Runs from an empty file to the complete one, so a cut falls inside each header field and each
  // sample. The 40 values are 20 stereo frames, which allows at most 20 * 48000 / 44100 + 1 = 22
  // frames after resampling.
  for (size_t n = 0; n <= whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    std::string error;
    auto clip = AudioClip::fromWav(cut, "cut.wav", error);
    if (!clip)
      EXPECT_EQ(error.rfind("cut.wav: ", 0), 0u) << n;
    else
      EXPECT_LE(clip->frames(), 20u * 48000 / 44100 + 1) << n;
  }
}

TEST(AudioClipLoading, GameSoundsLoad) {
  const fs::path dir = fs::path(engine::audio::assetRoot()) / "sounds";
  const std::set<std::string> expected = {"rotor_loop.wav",
                                          "gun_shot.wav",
                                          "laser_zap.wav",
                                          "plasma_shot.wav",
                                          "missile_launch.wav",
                                          "special_rocket_launch.wav",
                                          "explosion_small.wav",
                                          "explosion_large.wav",
                                          "shield_up.wav",
                                          "shield_hit.wav",
                                          "pickup.wav",
                                          "power_up.wav",
                                          "lightning_loop.wav",
                                          "boss_warning.wav",
                                          "ui_click.wav",
                                          "enemy_gun_shot.wav",
                                          "enemy_missile.wav",
                                          "heli_crash.wav",
                                          "coin.wav",
                                          "extra_life.wav",
                                          "menu_music.wav",
                                          "level_music.wav"};
  // Found names are compared with the expected set at the end. A missing sound fails the test; an
  // extra one is allowed but must still pass the checks in the loop.
  std::set<std::string> found;
  for (auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string name = entry.path().filename().string();
    found.insert(name);
    std::string error;
    auto clip = AudioClip::load("sounds/" + name, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LT(clip->length(), 30.0f) << name;
    // The loudest sample on either side must rise above 0.05, or the file counts as silent, and
    // must stay within full scale.
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << name << " is silent";
    EXPECT_LE(peak, 1.0f) << name;
  }
  for (auto& name : expected) EXPECT_TRUE(found.count(name)) << name;
}

}  // namespace
