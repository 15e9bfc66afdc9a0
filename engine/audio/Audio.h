#pragma once
// The audio service: start-up with a real or a headless backend, shutdown, and the hooks that
// tests use to hear what the mixer produced.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Adds AudioSource and AudioListener to the ComponentRegistry, and the loaders of clips,
// mixers and mixer snapshots to the AssetRegistry.
void registerAudioComponents();

namespace audio {

// Every clip is converted to this on load and the device is opened with it.
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;

// Opens the sound device (or, headless, mixes into memory), loads the game's mixer from
// "audio/mixer.json" and hooks the per-frame mixer work into the current World. When the
// device cannot be opened the failure is logged and the headless backend takes over.
// Call it after the World exists; calling it again restarts the service.
void initialize(bool headless);
// Closes the device and unhooks from the World. Call it before the World goes away.
void shutdown();
bool initialized();
// "sdl", "null", or "none" before initialize.
std::string_view backendName();

// Mixes frames of output now and returns them (interleaved stereo, kChannels per frame).
// For the headless backend: with a device open, these frames are taken from the device.
std::vector<float> mixForTests(int frames);

// A level (0..1 of full scale) in decibels of full scale; kSilenceDb for nothing at all.
constexpr float kSilenceDb = -120;
float toDecibels(float level);

// Where relative asset paths ("sounds/gun_shot.wav") are looked up. Defaults to the
// source tree's assets/ folder.
void setAssetRoot(std::string root);
const std::string& assetRoot();
std::string resolveAssetPath(const std::string& assetPath);

}  // namespace audio
}  // namespace engine
