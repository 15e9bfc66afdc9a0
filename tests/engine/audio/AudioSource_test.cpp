/*
 * Plays generated clips through AudioSource and checks the mixed output sample by sample. Calling
 * mixForTests both returns sound and moves playback forward by that many frames, so the order and
 * length of these calls decide where each source stands. Flat clips hold one constant value, which
 * lets a test predict the output by adding and multiplying levels. Tests about frame time call
 * frames instead, which advances playback at 60 frames per second.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using audiotest::flatClip;
using audiotest::rms;
using audiotest::toneClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;
namespace audio = engine::audio;

namespace {

constexpr int kRate = audio::kSampleRate;

class AudioSourceTest : public audiotest::AudioFixture {};

TEST_F(AudioSourceTest, PlayIsHeardAndStopSilences) {
  auto& src = makeSource(flatClip(1.0f, 0.5f));
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(rms(audio::mixForTests(480)), 0);

  src.play();
  EXPECT_TRUE(src.isPlaying());
  auto heard = audio::mixForTests(480);
  EXPECT_NEAR(heard[0], 0.5f, 1e-6);
  EXPECT_NEAR(rms(heard), 0.5, 1e-6);

  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(rms(audio::mixForTests(480)), 0);
}

TEST_F(AudioSourceTest, ClipEndsOnItsOwnUnlessLooping) {
  const int length = kRate / 10;
  auto& once = makeSource(flatClip(0.1f));
  once.play();
  // Mixes 480 frames beyond the clip's 4800, so the tail shows the silence after the end and the
  // source has noticed that it finished.
  auto out = audio::mixForTests(length + 480);
  EXPECT_GT(rms(out, 0, length), 0.4);
  EXPECT_EQ(rms(out, length), 0);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0);

  auto& looped = makeSource(flatClip(0.1f));
  looped.loop = true;
  looped.play();
  // Three full passes and 100 frames more, so the position must have wrapped round to frame 100
  // and not kept counting.
  out = audio::mixForTests(3 * length + 100);
  for (int part = 0; part < 3; ++part)
    EXPECT_NEAR(rms(out, part * length, (part + 1) * length), 0.5, 1e-3) << part;
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 100.0f / kRate, 1e-4);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  auto& src = makeSource(flatClip(1.0f));
  src.play();
  audio::mixForTests(kRate / 2);
  EXPECT_NEAR(src.time(), 0.5f, 1e-3);
  // Playing a source that is already playing rewinds it to 0; it does not carry on or add a second
  // voice.
  src.play();
  EXPECT_EQ(src.time(), 0);
  src.setTime(0.25f);
  EXPECT_NEAR(src.time(), 0.25f, 1e-4);
}

TEST_F(AudioSourceTest, OneShotsLayerWithoutCountingAsPlaying) {
  auto& src = makeSource(flatClip(1.0f, 0.2f));
  auto shot = flatClip(0.05f, 0.4f);
  src.playOneShot(shot, 0.5f);
  src.playOneShot(shot, 1.0f);
  EXPECT_FALSE(src.isPlaying());
  auto out = audio::mixForTests(480);
  // Both shots sound together, each at its own volume: 0.4 * 0.5 + 0.4 = 0.6.
  EXPECT_NEAR(out[0], 0.4f * 0.5f + 0.4f, 1e-6);

  src.play();
  out = audio::mixForTests(480);
  // The shots last 2400 frames and only 480 have been mixed, so they still add their 0.6 to the
  // clip's 0.2.
  EXPECT_NEAR(out[0], 0.2f + 0.6f, 1e-6);
  src.stop();  // takes the one-shots with it
  EXPECT_EQ(rms(audio::mixForTests(480)), 0);
}

TEST_F(AudioSourceTest, MutedSourceIsSilentButKeepsPlaying) {
  auto& src = makeSource(flatClip(1.0f));
  src.play();
  src.mute = true;
  EXPECT_EQ(rms(audio::mixForTests(kRate / 4)), 0);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.25f, 1e-3);
  src.mute = false;
  EXPECT_NEAR(rms(audio::mixForTests(480)), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, VolumeAndListenerVolumeScaleTheOutput) {
  auto& src = makeSource(flatClip(1.0f, 0.8f));
  src.volume = 0.5f;
  src.play();
  EXPECT_NEAR(audio::mixForTests(16)[0], 0.4f, 1e-6);

  AudioListener::setVolume(0.5f);
  EXPECT_NEAR(audio::mixForTests(16)[0], 0.2f, 1e-6);
  AudioListener::setVolume(0);
  EXPECT_EQ(rms(audio::mixForTests(480)), 0);
  EXPECT_TRUE(src.isPlaying());
  // The listener's volume is limited to at most 1, so 3 is stored as 1.
  AudioListener::setVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioSourceTest, GroupVolumesAffectOnlyTheirGroup) {
  struct Case {
    float sfxDb, musicDb, heard;
  };
  // The expected value is the sum of both groups: 0.2 from SFX and 0.3 from Music. At -6.0206 dB
  // SFX is halved, giving 0.1 + 0.3 = 0.4. The 5 s clips play on through all the cases.
  const Case cases[] = {
      {0, 0, 0.5f}, {-80, 0, 0.3f}, {0, -80, 0.2f}, {-80, -80, 0}, {-6.0206f, 0, 0.4f}};
  auto& sfx = makeSource(flatClip(5.0f, 0.2f), "SFX", "Shot");
  auto& music = makeSource(flatClip(5.0f, 0.3f), "Music", "Tune");
  sfx.play();
  music.play();
  for (const Case& c : cases) {
    AudioMixer::main().setFloat("sfxVol", c.sfxDb);
    AudioMixer::main().setFloat("musicVol", c.musicDb);
    EXPECT_NEAR(audio::mixForTests(16)[0], c.heard, 1e-5) << c.sfxDb << " / " << c.musicDb;
  }
}

TEST_F(AudioSourceTest, UnknownOutputGroupPlaysThroughTheFirstGroupWithAWarning) {
  engine::log::clearCaptured();
  auto& src = makeSource(flatClip(1.0f), "Voices");
  src.play();
  // Silencing SFX changes nothing here, which shows that the source fell back to Master and not to
  // the effects group.
  AudioMixer::main().setFloat("sfxVol", -80);
  EXPECT_NEAR(rms(audio::mixForTests(480)), 0.5, 1e-6);
  EXPECT_TRUE(
      engine::log::contains("Audio source on \"Speaker\": the mixer has no group \"Voices\"; it "
                            "plays through \"Master\""));
}

TEST_F(AudioSourceTest, PauseSnapshotMufflesHighFrequencies) {
  auto& src = makeSource(toneClip(2.0f, 6000), "SFX");
  src.loop = true;
  src.play();
  // The first 0.1 s of each mix is left out so that the level is measured after the filter has
  // settled at its new cutoff.
  const double open = rms(audio::mixForTests(kRate / 4), kRate / 10);
  AudioMixer::main().findSnapshot("Lowpass")->transitionTo(0);
  const double muffled = rms(audio::mixForTests(kRate / 4), kRate / 10);
  AudioMixer::main().findSnapshot("Normal")->transitionTo(0);
  const double reopened = rms(audio::mixForTests(kRate / 4), kRate / 10);
  EXPECT_NEAR(open, 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_LT(muffled, open * 0.05);
  EXPECT_NEAR(reopened, open, 0.01);

  // Low notes pass the same filter.
  auto& bass = makeSource(toneClip(2.0f, 100), "Music", "Bass");
  // Stopping the high tone leaves the bass note as the only sound in the measurement.
  src.stop();
  bass.play();
  AudioMixer::main().findSnapshot("Lowpass")->transitionTo(0);
  EXPECT_NEAR(rms(audio::mixForTests(kRate / 4), kRate / 10), 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(AudioSourceTest, StopsWithItsObjectAndPlaysOnAwakeWhenActivatedAgain) {
  auto& src = makeSource(flatClip(5.0f));
  src.play();
  src.gameObject().setActive(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(rms(audio::mixForTests(480)), 0);
  src.play();  // an inactive source cannot play
  EXPECT_FALSE(src.isPlaying());

  src.gameObject().setActive(true);
  EXPECT_TRUE(src.isPlaying());  // playOnAwake, now with a clip
  src.setEnabled(false);
  EXPECT_FALSE(src.isPlaying());
  // With playOnAwake off, enabling the component again must leave it silent; the activation above
  // started it because the flag was on.
  src.playOnAwake = false;
  src.setEnabled(true);
  EXPECT_FALSE(src.isPlaying());

  src.play();
  engine::destroy(src.gameObject());
  frames(1);
  // Listens to the mix and does not ask src, whose object has been destroyed.
  EXPECT_EQ(rms(audio::mixForTests(480)), 0);
}

TEST_F(AudioSourceTest, KeepsPlayingOnTheFrameClockWhenGameTimeStops) {
  auto& src = makeSource(flatClip(1.0f));
  src.play();
  engine::Time::setTimeScale(0);
  frames(30);
  EXPECT_NEAR(src.time(), 0.5f, 1e-3);
  // 61 frames at 60 per second pass the end of the one-second clip, even though game time has not
  // moved.
  frames(31);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesSpeed) {
  auto& src = makeSource(flatClip(0.1f));
  src.pitch = 2;
  src.play();
  auto out = audio::mixForTests(kRate / 10);
  // At pitch 2 the 0.1 s clip lasts 0.05 s, which is 2400 frames. One frame is left out on each
  // side of the end to allow for interpolation there.
  EXPECT_GT(rms(out, 0, kRate / 20 - 1), 0.4);
  EXPECT_EQ(rms(out, kRate / 20 + 1), 0);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, DistanceToTheListenerFadesSpatialSourcesToSilenceAtMaxDistance) {
  world.createObject("Ears").addComponent<AudioListener>();
  auto& src = makeSource(flatClip(5.0f, 0.5f));
  src.minDistance = 10;
  src.maxDistance = 90;
  src.play();
  // At distance 30 the fade is (1/3 - 1/9) / (8/9) = 0.25, so 0.5 becomes 0.125. A blend of 0.5
  // averages the full and faded gains, (1 + 0.25) / 2 = 0.625, giving 0.3125.
  struct Case {
    float distance, blend, heard;
  } cases[] = {
      {30, 0, 0.5f},        // flat by default
      {5, 1, 0.5f},         // full inside minDistance
      {30, 1, 0.125f},      // (10/30 - 10/90) / (1 - 10/90) of it
      {30, 0.5f, 0.3125f},  // halfway between flat and faded
      {90, 1, 0},           // silent at maxDistance: a far unit's loop is not a drone
      {400, 1, 0},
  };
  for (const Case& c : cases) {
    // The new position and blend must take effect in the very next mix, since no frame is run in
    // between.
    src.transform().setPosition({0, 0, c.distance});
    src.spatialBlend = c.blend;
    EXPECT_NEAR(audio::mixForTests(16)[0], c.heard, 1e-6)
        << "at " << c.distance << " with blend " << c.blend;
  }
}

TEST_F(AudioSourceTest, CopiesStartSilent) {
  auto& src = makeSource(flatClip(5.0f));
  // Off so that the copy cannot start by itself; if it plays, it took over the original's playing
  // state.
  src.playOnAwake = false;
  src.play();
  auto& copy = world.instantiate(src.gameObject());
  auto* copied = copy.getComponent<AudioSource>();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->clip, src.clip);
  EXPECT_FALSE(copied->isPlaying());
  // The copy must not share the original's voice, or stopping it would silence the original too.
  copied->stop();
  EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioSourceTest, CrowdedOneShotsGiveWayBeforeLoops) {
  auto& engineSound = makeSource(flatClip(1.0f, 0.1f), "SFX", "Rotor");
  engineSound.loop = true;
  engineSound.play();
  // This source has no clip of its own; playOneShot brings the clip with each call.
  auto& gun = makeSource(nullptr, "SFX", "Gun");
  auto shot = flatClip(0.5f, 0.001f);
  for (int i = 0; i < 200; ++i) gun.playOneShot(shot);
  EXPECT_TRUE(engineSound.isPlaying());
  // The level shows 64 voices in use: the loop at 0.1 and 63 shots at 0.001, or 0.163. The shots
  // last 0.5 s, so none has ended and the rest of the 200 gave way. The loop was started first and
  // still keeps its place.
  EXPECT_NEAR(audio::mixForTests(16)[0], 0.1f + 63 * 0.001f, 1e-5);
}

}  // namespace
