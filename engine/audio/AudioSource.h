#pragma once
// A sound player on an object. It plays on the audio clock, so stopping game time for a
// pause screen does not stop it; deactivating or destroying its object does.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixEngine.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)

  std::shared_ptr<AudioClip> clip;
  bool playOnAwake = true;  // plays whenever the source becomes active
  bool loop = false;
  float volume = 1;   // 0..1
  float pitch = 1;    // playback speed; 2 is an octave up and half as long
  bool mute = false;  // silent, but the clip keeps playing
  // 0 plays flat; 1 fades with distance to the listener, from full inside minDistance to
  // silence at maxDistance.
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  // Mixer group name; empty sends it to the mixer's default group.
  std::string output;

  ~AudioSource() override;

  // Starts the clip from the beginning (again, when it was playing). Needs an active source.
  void play();
  // Stops the clip and this source's one-shots.
  void stop();
  bool isPlaying() const;
  // Plays clip once over whatever is playing, at volume × volumeScale; isPlaying ignores it.
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // Seconds into the clip; 0 when it is not playing.
  float time() const;
  void setTime(float seconds);

  void describe(Fields& f) override;
  void engineActivate() override;
  void engineDeactivate() override;

  // The audio service's per-frame pass: this source's gain and routing for its voices.
  // Caller holds the audio lock.
  float currentGain(const vec3* listener) const;
  int currentGroup() const;

 private:
  void startVoice(std::shared_ptr<AudioClip> c, float scale, bool oneShot);
  // What belongs to this instance only: a copy of the source starts silent.
  struct Playback {
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) { return *this; }
    audio::detail::VoiceHandle voice;
    // Group lookup kept until the name or the mixer changes.
    std::string resolvedOutput;
    const void* resolvedMixer = nullptr;
    int resolvedGroup = 0;
  };
  mutable Playback playback_;
};

}  // namespace engine
