/*
 * Checks how the audio service starts, falls back and shuts down. The service and its main mixer
 * are reached through free and static functions that the tests share, so a test that calls
 * initialize ends with shutdown. Where playback matters, a flat clip is played on a source, and
 * the test reads either its play time after a few frames or the loudness of a mixed block.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace audio = engine::audio;
using engine::AudioMixer;

namespace {

TEST(AudioService, RegistersItsComponents) {
  engine::registerAudioComponents();
  EXPECT_TRUE(engine::ComponentRegistry::find("AudioSource"));
  EXPECT_TRUE(engine::ComponentRegistry::find("AudioListener"));
}

TEST(AudioService, HeadlessStartLoadsTheGameMixer) {
  engine::World world;
  audio::initialize(true);
  EXPECT_TRUE(audio::initialized());
  EXPECT_EQ(audio::backendName(), "null");
  float v;
  EXPECT_TRUE(AudioMixer::main().getFloat("sfxVol", v));
  EXPECT_TRUE(AudioMixer::main().findSnapshot("Lowpass"));
  audio::shutdown();
  EXPECT_FALSE(audio::initialized());
  EXPECT_EQ(audio::backendName(), "none");
}

TEST(AudioService, MissingDeviceFallsBackToMixingInMemory) {
  engine::World world;
  engine::log::clearCaptured();
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio::initialize(false);
  // Put back before the first assertion, and unset if it was unset, so later tests see the
  // environment as it was.
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");

  EXPECT_EQ(audio::backendName(), "null");
  bool warned = false;
  for (auto& line : engine::log::captured())
    warned |= line.level == engine::LogLevel::Warning &&
              line.text.rfind("Audio: cannot open a sound device (", 0) == 0;
  EXPECT_TRUE(warned);

  // Playback still moves on with the frames.
  auto& src = world.createObject("Speaker").addComponent<engine::AudioSource>();
  src.clip = audiotest::flatClip(1.0f);
  src.play();
  // Six frames of 0.05 s move the play position to 0.3 s, well inside the one-second clip.
  for (int i = 0; i < 6; ++i) world.frame(0.05f);
  EXPECT_NEAR(src.time(), 0.3f, 1e-3);
  audio::shutdown();
}

TEST(AudioService, MissingMixerFileLeavesAMasterGroup) {
  engine::World world;
  engine::log::clearCaptured();
  const std::string root = audio::assetRoot();
  audio::setAssetRoot(testing::TempDir() + "/no-assets-here");
  audio::initialize(true);
  audio::setAssetRoot(root);

  EXPECT_TRUE(engine::log::contains(
      "audio/mixer.json: cannot open the mixer file; the mixer has only a \"Master\" group"));
  ASSERT_EQ(AudioMixer::main().groupCount(), 1);
  EXPECT_EQ(AudioMixer::main().groupName(0), "Master");
  EXPECT_FALSE(AudioMixer::main().setFloat("sfxVol", -80));

  auto& src = world.createObject("Speaker").addComponent<engine::AudioSource>();
  src.clip = audiotest::flatClip(1.0f);
  src.play();
  // The source keeps its default output and is still heard at unity gain: a constant 0.5 has an
  // RMS of 0.5.
  EXPECT_NEAR(audiotest::rms(audio::mixForTests(480)), 0.5, 1e-6);
  audio::shutdown();
}

TEST(AudioService, AssetPathsResolveUnderTheRoot) {
  EXPECT_EQ(audio::resolveAssetPath("sounds/a.wav"), audio::assetRoot() + "/sounds/a.wav");
  EXPECT_EQ(audio::resolveAssetPath("/tmp/a.wav"), "/tmp/a.wav");
}

}  // namespace
