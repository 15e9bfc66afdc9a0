/*
 * Turns a component's settings into voices of the shared mixing engine and controls them through a
 * handle and an owner pointer. Starting a sound claims a voice and fills in its speed, gain and
 * group at once, under the engine's lock. The handle follows the main clip only, while the owner
 * pointer also reaches the one-shots, so stopping or destroying the source ends both. Gain and
 * group are computed by const methods that start-up and the per-frame pass share.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
audio::detail::MixEngine& mix() { return audio::detail::MixEngine::get(); }
}  // namespace

// Voices hold a raw pointer to this object, so they have to go before it does.
AudioSource::~AudioSource() {
  std::lock_guard lock(mix().mutex());
  mix().stopOwnedBy(this);
}

void AudioSource::describe(Fields& f) {
  f("clip", clip);
  f("playOnAwake", playOnAwake);
  f("loop", loop);
  f("volume", volume);
  f("pitch", pitch);
  f("mute", mute);
  f("spatialBlend", spatialBlend);
  f("minDistance", minDistance);
  f("maxDistance", maxDistance);
  f("output", output);
}

void AudioSource::engineActivate() {
  audio::detail::ensureAttached();
  if (playOnAwake) play();
}

void AudioSource::engineDeactivate() { stop(); }

// Stops only the voice of the previous run; one-shots keep sounding. A handle whose voice is
// already gone is ignored.
void AudioSource::play() {
  if (!isActiveAndEnabled() || !clip) return;
  std::lock_guard lock(mix().mutex());
  mix().stopVoice(playback_.voice);
  startVoice(clip, 1, false);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!isActiveAndEnabled() || !c) return;
  std::lock_guard lock(mix().mutex());
  startVoice(std::move(c), volumeScale, true);
}

// Expects the caller to hold the engine's lock, which is not recursive, so it must not lock again.
void AudioSource::startVoice(std::shared_ptr<AudioClip> c, float scale, bool oneShot) {
  audio::detail::VoiceHandle handle;
  audio::detail::Voice* v = mix().startVoice(std::move(c), handle);
  if (!v) return;
  vec3 listener;
  const bool hasListener = AudioListener::position(listener);
  v->owner = this;
  v->oneShot = oneShot;
  v->loop = !oneShot && loop;
  v->scale = scale;
  // A negative pitch becomes 0, which holds the position still instead of stepping back before the
  // first sample.
  v->rate = std::max(pitch, 0.0f);
  v->gain = currentGain(hasListener ? &listener : nullptr);
  v->group = currentGroup();
  if (!oneShot) playback_.voice = handle;
}

void AudioSource::stop() {
  std::lock_guard lock(mix().mutex());
  mix().stopOwnedBy(this);
  playback_.voice = {};
}

bool AudioSource::isPlaying() const {
  std::lock_guard lock(mix().mutex());
  const audio::detail::Voice* v = mix().voice(playback_.voice);
  return v && !v->finished;
}

float AudioSource::time() const {
  std::lock_guard lock(mix().mutex());
  const audio::detail::Voice* v = mix().voice(playback_.voice);
  if (!v || v->finished) return 0;
  // A loop's position can stand past the end until the next block wraps it, hence the cap.
  return static_cast<float>(std::min(v->position, static_cast<double>(v->clip->frames())) /
                            audio::kSampleRate);
}

void AudioSource::setTime(float seconds) {
  std::lock_guard lock(mix().mutex());
  if (audio::detail::Voice* v = mix().voice(playback_.voice))
    v->position = std::clamp(static_cast<double>(seconds) * audio::kSampleRate, 0.0,
                             static_cast<double>(v->clip->frames()));
}

float AudioSource::currentGain(const vec3* listener) const {
  if (mute) return 0;
  float gain = std::clamp(volume, 0.0f, 1.0f);
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  if (blend > 0 && listener && minDistance > 0) {
    const float d = glm::distance(transform().position(), *listener);
    // Inverse-distance fade, full inside minDistance, shifted so that it reaches silence at
    // maxDistance: a loop far out of the fight (a unit at the other end of the level) is not
    // heard at all, rather than as a faint drone that never stops.
    const float far = std::max(minDistance, maxDistance);
    // Stays 1 when maxDistance is not beyond minDistance; the formula below would then divide by
    // zero.
    float fade = 1;
    if (far > minDistance) {
      // With distances 1 and 5 and the listener at 2, floor is 0.2 and fade is (0.5 - 0.2) / 0.8 =
      // 0.375.
      const float floor = minDistance / far;
      fade = (minDistance / std::clamp(d, minDistance, far) - floor) / (1 - floor);
    }
    // A blend of 0.5 with that fade gives a factor of 0.6875.
    gain *= 1 + (fade - 1) * blend;
  }
  return gain;
}

int AudioSource::currentGroup() const {
  const AudioMixer& mixer = AudioMixer::main();
  if (playback_.resolvedMixer != &mixer || playback_.resolvedOutput != output) {
    playback_.resolvedMixer = &mixer;
    playback_.resolvedOutput = output;
    playback_.resolvedGroup = output.empty() ? mixer.defaultGroup() : mixer.findGroup(output);
    // The fallback is cached like a found group, so the warning comes once per name or mixer
    // change, not every frame.
    if (playback_.resolvedGroup < 0) {
      playback_.resolvedGroup = mixer.defaultGroup();
      log::warning("Audio source on \"" + gameObject().name + "\": the mixer has no group \"" +
                   output + "\"; it plays through \"" + mixer.groupName(playback_.resolvedGroup) +
                   "\"");
    }
  }
  return playback_.resolvedGroup;
}

}  // namespace engine
