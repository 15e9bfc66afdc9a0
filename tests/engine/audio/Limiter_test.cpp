// The master limiter and the output meter: loud mixes never reach full scale, quiet ones pass
// untouched, and scripted play reads what was heard.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "engine/audio/MixEngine.h"
#include "engine/scene/StaticFields.h"

using engine::audio::detail::Limiter;
using engine::audio::detail::Meter;
namespace audio = engine::audio;

namespace {

constexpr int kRate = audio::kSampleRate;

std::vector<float> sine(int frames, float amplitude, float hz = 220) {
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i)
    s[2 * i] = s[2 * i + 1] =
        amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
  return s;
}

float peakOf(const std::vector<float>& s, size_t fromFrame = 0) {
  float p = 0;
  for (size_t i = fromFrame * 2; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(Limiter, QuietSoundPassesUntouchedAndWithoutDelay) {
  Limiter limiter;
  Meter meter;
  auto in = sine(kRate / 10, 0.85f);
  auto out = in;
  limiter.process(out.data(), kRate / 10, meter);
  EXPECT_EQ(out, in);
  EXPECT_EQ(meter.limited, 0u);
}

TEST(Limiter, PeaksStayUnderTheCeilingAndTheGainComesBack) {
  Limiter limiter;
  Meter meter;
  auto burst = sine(kRate / 5, 3.0f);  // ten dB over full scale
  limiter.process(burst.data(), kRate / 5, meter);
  EXPECT_LE(peakOf(burst), Limiter::kCeiling + 1e-6f);
  EXPECT_GT(peakOf(burst), Limiter::kCeiling * 0.99f) << "brought down to the ceiling, not below";
  EXPECT_GT(meter.limited, 0u);
  EXPECT_FLOAT_EQ(meter.mixPeak, 3.0f);

  // After the burst a normal level returns to full gain within a second.
  auto after = sine(kRate, 0.5f);
  limiter.process(after.data(), kRate, meter);
  EXPECT_NEAR(peakOf(after, kRate * 9 / 10), 0.5f, 0.005f);
  EXPECT_GT(limiter.gain(), 0.99f);
}

class OutputMeter : public audiotest::AudioFixture {
 protected:
  static engine::Json value(const char* name) {
    const auto* v = engine::StaticFields::findValue(name);
    EXPECT_NE(v, nullptr) << name;
    return v ? v->get() : engine::Json();
  }
};

TEST_F(OutputMeter, ALoudMixIsLimitedNotClippedAndScriptsReadIt) {
  engine::StaticFields::findValue("Audio.peakDb")->set(0);
  // Two sources that add up to 1.4 of full scale.
  for (const char* name : {"A", "B"}) {
    auto& src = makeSource(audiotest::flatClip(1.0f, 0.7f), "SFX", name);
    src.play();
  }
  auto out = audio::mixForTests(kRate / 10);
  EXPECT_LE(peakOf(out), Limiter::kCeiling + 1e-6f);
  EXPECT_NEAR(value("Audio.peakDb").get<double>(), -1, 0.01);
  EXPECT_EQ(value("Audio.clippedSamples"), 0);
  EXPECT_GT(value("Audio.limitedSamples").get<int>(), 0);
  EXPECT_NEAR(value("Audio.mixPeakDb").get<double>(), 20 * std::log10(1.4), 0.01);
  EXPECT_EQ(value("Audio.mixClippedSamples"), kRate / 10 * 2) << "what a device would have cut";
  EXPECT_NEAR(value("Audio.mixRmsDb").get<double>(), 0, 0.01);

  // Setting any of them starts a new window.
  engine::StaticFields::findValue("Audio.rmsDb")->set(0);
  EXPECT_EQ(value("Audio.peakDb"), audio::kSilenceDb);
  EXPECT_EQ(value("Audio.mixClippedSamples"), 0);
}

}  // namespace
