/*
 * Checks the mixer from its decibel arithmetic and JSON loading up to what a listener hears. The
 * parameter and transition tests use the small mixer in kTestMixer, while the GameMixer tests load
 * the game's own file and measure a tone played through it. A group's level comes from its own
 * setting, the current snapshot and any exposed parameter set by name, and the tests pin down
 * which of these wins. Transitions advance as the fixture runs frames, so those tests count frames
 * and then read the group's values.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "engine/core/Time.h"

using engine::AudioMixer;
using engine::AudioMixerSnapshot;
using Json = nlohmann::json;

namespace {

// "musicVol" names no property and so stands for the volume. "Normal" lists no groups, so moving
// to it brings each group back to its own settings; "Quiet" changes Music alone.
const char* kTestMixer = R"({
  "groups": [
    {"name": "Master"},
    {"name": "SFX", "parent": "Master"},
    {"name": "Music", "parent": "Master"}
  ],
  "parameters": {
    "sfxVol": {"group": "SFX", "property": "volume"},
    "musicVol": {"group": "Music"},
    "musicCut": {"group": "Music", "property": "lowpass"}
  },
  "snapshots": [
    {"name": "Normal"},
    {"name": "Quiet", "groups": {"Music": {"volume": -40, "lowpass": 1000}}}
  ]
})";

// Uses EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// one. On a failed load the caller gets a null pointer.
std::shared_ptr<AudioMixer> testMixer() {
  std::string error;
  auto m = AudioMixer::fromJson(Json::parse(kTestMixer), "test.json", error);
  EXPECT_TRUE(m) << error;
  return m;
}

TEST(AudioMixerDecibels, ConvertToLinearGain) {
  struct Case {
    float db;
    float gain;
  };
  // Gain is 10^(dB / 20), so -20 dB is 0.1 and -6.0206 dB is one half. From -80 dB down the gain
  // is exactly zero, while -79.9 still gives a tiny one.
  const Case cases[] = {{0, 1},       {-6.0206f, 0.5f},     {-20, 0.1f}, {-40, 0.01f},
                        {6.0206f, 2}, {-79.9f, 1.0116e-4f}, {-80, 0},    {-200, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(AudioMixer::dbToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db << " dB";
}

TEST(AudioMixerParameters, ExposedNamesReadAndWriteTheirGroup) {
  auto m = testMixer();
  const int sfx = m->findGroup("SFX"), music = m->findGroup("Music");
  // Starts at a value the mixer does not hold, so reading 0 proves that getFloat wrote to it.
  float v = 123;
  ASSERT_TRUE(m->getFloat("sfxVol", v));
  EXPECT_EQ(v, 0);

  EXPECT_TRUE(m->setFloat("sfxVol", -12));
  ASSERT_TRUE(m->getFloat("sfxVol", v));
  EXPECT_EQ(v, -12);
  EXPECT_EQ(m->groupVolume(sfx), -12);
  EXPECT_NEAR(m->mixGain(sfx), AudioMixer::dbToGain(-12), 1e-6);
  EXPECT_EQ(m->groupVolume(music), 0);

  EXPECT_TRUE(m->setFloat("musicCut", 500));
  EXPECT_EQ(m->groupLowpass(music), 500);
  EXPECT_EQ(m->groupLowpass(sfx), AudioMixer::kLowpassOff);
}

TEST(AudioMixerParameters, UnknownNamesAreRefusedAndLeaveTheValueAlone) {
  auto m = testMixer();
  EXPECT_FALSE(m->setFloat("masterVol", -10));
  float v = 7;
  EXPECT_FALSE(m->getFloat("masterVol", v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(m->clearFloat("masterVol"));
  EXPECT_EQ(m->groupVolume(m->findGroup("Master")), 0);
}

TEST(AudioMixerParameters, SetValueHoldsAgainstSnapshotsUntilCleared) {
  auto m = testMixer();
  // A value set by name outranks the snapshot: -6 stays although Quiet asks for -40. Clearing it
  // lets the snapshot's -40 through without another transition.
  m->setFloat("musicVol", -6);
  m->findSnapshot("Quiet")->transitionTo(0);
  float v;
  m->getFloat("musicVol", v);
  EXPECT_EQ(v, -6);
  EXPECT_EQ(m->groupLowpass(m->findGroup("Music")), 1000);  // not exposed-and-set: snapshot's
  m->clearFloat("musicVol");
  m->getFloat("musicVol", v);
  EXPECT_EQ(v, -40);
}

TEST(AudioMixerLoading, ErrorsNameTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Parents must be listed before their children, so "A" under "B" fails even though "B" follows.
  // 1e39 is a valid JSON number but lies beyond the float range of about 3.4e38, so it is refused
  // like text. A group's property can be exposed under one name only.
  const Case cases[] = {
      {R"([])", "a mixer is a JSON object"},
      {R"({"groups": []})", "\"groups\" must be a non-empty list"},
      {R"({"groups": [{"volume": 0}]})", "groups[0]: a group needs a \"name\""},
      {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "group \"A\" is defined twice"},
      {R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
       "parent \"B\" is not a group listed before it"},
      {R"({"groups": [{"name": "A", "volume": "loud"}]})", "\"volume\" must be a number"},
      {R"({"groups": [{"name": "A", "lowpass": 0}]})", "\"lowpass\" must be above 0 Hz"},
      {R"({"groups": [{"name": "A"}], "parameters": {"v": {"group": "B"}}})",
       "parameter \"v\": no group \"B\""},
      {R"({"groups": [{"name": "A"}], "parameters": {"v": {"group": "A", "property": "pan"}}})",
       "property \"pan\" is not"},
      {R"({"groups": [{"name": "A"}], "parameters": {"v": {"group": "A", "property": 7}}})",
       "parameter \"v\": \"property\" must be \"volume\" or \"lowpass\""},
      {R"({"groups": [{"name": "A", "volume": 1e39}]})", "\"volume\" must be a number"},
      {R"({"groups": [{"name": "A"}], "parameters": {"v": {"group": "A"}, "w": {"group": "A"}}})",
       "already exposed as \"v\""},
      {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "groups": {"B": {}}}]})",
       "snapshots[0] \"S\" group \"B\": no such group"},
      {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S"}, {"name": "S"}]})",
       "snapshot \"S\" is defined twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioMixer::fromJson(Json::parse(c.json), "bad.json", error)) << c.json;
    EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AudioMixerLoading, GameMixerExposesVolumesAndPauseSnapshot) {
  std::string error;
  auto m = AudioMixer::load("audio/mixer.json", error);
  ASSERT_TRUE(m) << error;
  float v;
  EXPECT_TRUE(m->getFloat("sfxVol", v));
  EXPECT_TRUE(m->getFloat("musicVol", v));
  ASSERT_TRUE(m->findSnapshot("Normal"));
  ASSERT_TRUE(m->findSnapshot("Lowpass"));

  // A snapshot is addressed as the mixer file, a # and the snapshot's name. An unknown name fails,
  // and so does a path with no # part.
  auto snap = AudioMixerSnapshot::load("audio/mixer.json#Lowpass", error);
  ASSERT_TRUE(snap) << error;
  EXPECT_EQ(snap->name(), "Lowpass");
  EXPECT_FALSE(AudioMixerSnapshot::load("audio/mixer.json#Paused", error));
  EXPECT_NE(error.find("no snapshot \"Paused\""), std::string::npos) << error;
  EXPECT_FALSE(AudioMixerSnapshot::load("audio/mixer.json", error));
  EXPECT_FALSE(AudioMixer::load("audio/no-such-mixer.json", error));
  EXPECT_NE(error.find("audio/no-such-mixer.json"), std::string::npos) << error;
  EXPECT_FALSE(AudioMixer::fromJson(Json::parse(R"({"groups": [{"name": "A"}],
      "defaultGroup": "B"})"),
                                    "bad.json", error));
  EXPECT_NE(error.find("\"defaultGroup\": no group \"B\""), std::string::npos) << error;
}

// What the game's own mixer does to what the player hears.
class GameMixer : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    std::string error;
    auto m = AudioMixer::load("audio/mixer.json", error);
    // A fatal failure here returns before setMain, so a null mixer is never installed, and the
    // test body is skipped.
    ASSERT_TRUE(m) << error;
    AudioMixer::setMain(m);
  }
  // RMS in dB of a steady low tone on a group, after the filters have settled.
  double heardDb(const std::string& output) {
    // Each call makes a new source and stops it at the end, so the next measurement hears one tone
    // at a time.
    auto& src = makeSource(audiotest::toneClip(2.0f, 100), output, output.c_str());
    src.loop = true;
    src.play();
    const int rate = engine::audio::kSampleRate;
    // Mixes a quarter of a second and measures from 0.1 s on, leaving out the time the filters
    // need to settle.
    double level = audiotest::rms(engine::audio::mixForTests(rate / 4), rate / 10);
    src.stop();
    // The reference is the RMS of a sine of amplitude 0.5, so 0 dB means the tone came through
    // unchanged. The floor of 1e-9 keeps silence from reaching log10 as zero.
    return 20 * std::log10(std::max(level, 1e-9) / (0.5 / std::sqrt(2.0)));
  }
};

TEST_F(GameMixer, StagesTheGroupsAndTheSlidersDoNotUndoIt) {
  EXPECT_NEAR(heardDb("SFX"), -5, 0.2);
  EXPECT_NEAR(heardDb("Music"), -12, 0.2) << "music sits under the effects";
  EXPECT_NEAR(heardDb(""), -5, 0.2) << "a source naming no group is an effect";
  AudioMixer::main().setFloat("sfxVol", 0);
  // The parameter adds to the level set in the game's mixer and does not replace it: music at -12
  // dB with the slider at -6 is heard at -18, and effects with the slider at 0 stay at -5.
  AudioMixer::main().setFloat("musicVol", -6);
  EXPECT_NEAR(heardDb("SFX"), -5, 0.2);
  EXPECT_NEAR(heardDb("Music"), -18, 0.2);
}

TEST_F(GameMixer, ThePauseSnapshotIsHeardOnEveryGroupWhateverTheSliders) {
  AudioMixer::main().setFloat("sfxVol", -3);
  // Both levels are taken with the slider already lowered, so the drops below are due to the
  // snapshot alone.
  const double sfx = heardDb(""), music = heardDb("Music");
  AudioMixer::main().findSnapshot("Lowpass")->transitionTo(0);
  // Even a low rumble (the rotor loop) that the low-pass leaves alone drops clearly.
  EXPECT_LT(heardDb(""), sfx - 15);
  EXPECT_LT(heardDb("Music"), music - 3);
  AudioMixer::main().findSnapshot("Normal")->transitionTo(0);
  EXPECT_NEAR(heardDb(""), sfx, 0.2);
}

// Transitions run on the audio service's frame work, on unscaled time.
class AudioMixerTransition : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    AudioMixer::setMain(testMixer());
    music = mixer().findGroup("Music");
  }
  AudioMixer& mixer() { return AudioMixer::main(); }
  int music = 0;
};

TEST_F(AudioMixerTransition, BlendsOverUnscaledTimeWhileGameTimeStands) {
  // With game time stopped, the blend can move only if it runs on unscaled time.
  engine::Time::setTimeScale(0);
  mixer().findSnapshot("Quiet")->transitionTo(1.0f);
  frames(30);  // half a second
  // Halfway from 0 to -40 dB is -20, so volume blends evenly in decibels. The cutoff at the same
  // moment is sqrt(22000 * 1000), about 4690 Hz.
  EXPECT_NEAR(mixer().groupVolume(music), -20, 0.05);
  // Cutoffs move by octaves: halfway between 22 kHz and 1 kHz is their geometric mean.
  EXPECT_NEAR(mixer().groupLowpass(music), std::sqrt(22000.0f * 1000.0f), 5);
  EXPECT_TRUE(mixer().inTransition());
  // One frame more than the remaining half second, so rounding in the summed frame times cannot
  // leave the blend just short of its end.
  frames(31);
  EXPECT_EQ(mixer().groupVolume(music), -40);
  EXPECT_EQ(mixer().groupLowpass(music), 1000);
  EXPECT_FALSE(mixer().inTransition());
  frames(10);
  EXPECT_EQ(mixer().groupVolume(music), -40);
}

TEST_F(AudioMixerTransition, NewTransitionStartsFromWhereTheBlendStands) {
  mixer().findSnapshot("Quiet")->transitionTo(1.0f);
  frames(30);
  // The first blend has reached -20 dB. The second runs from there to 0, so its halfway point is
  // -10; starting again from -40 would give -20.
  mixer().findSnapshot("Normal")->transitionTo(1.0f);
  frames(30);
  EXPECT_NEAR(mixer().groupVolume(music), -10, 0.05);
  frames(31);
  EXPECT_EQ(mixer().groupVolume(music), 0);
  EXPECT_EQ(mixer().groupLowpass(music), AudioMixer::kLowpassOff);
}

TEST_F(AudioMixerTransition, ZeroSecondsAppliesAtOnce) {
  mixer().findSnapshot("Quiet")->transitionTo(0);
  EXPECT_EQ(mixer().groupVolume(music), -40);
  EXPECT_FALSE(mixer().inTransition());
  // A short pause-screen transition lands by the end of the frame that asked for it.
  mixer().findSnapshot("Normal")->transitionTo(0.01f);
  // One frame lasts 1/60 s, about 0.017 s, which is longer than the 0.01 s blend.
  frames(1);
  EXPECT_EQ(mixer().groupVolume(music), 0);
}

}  // namespace
