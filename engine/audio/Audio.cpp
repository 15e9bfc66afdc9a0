#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixEngine.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/StaticFields.h"

namespace engine {

void registerAudioComponents() {
  // Once per process: a second registration of a type is an error.
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry::add<AudioSource>();
  ComponentRegistry::add<AudioListener>();
  // Scene data names clips and mixer snapshots by file ("audio/mixer.json#Lowpass").
  AssetRegistry::addLoader<AudioClip>(&AudioClip::load);
  AssetRegistry::addLoader<AudioMixerSnapshot>(&AudioMixerSnapshot::load);
  AssetRegistry::addLoader<AudioMixer>(&AudioMixer::load);
  // Scripted play reads and sets the game's overall volume.
  StaticFields::addValue(
      "AudioListener.volume", [] { return Json(AudioListener::volume()); },
      [](const Json& v) {
        if (!v.is_number()) return false;
        AudioListener::setVolume(v.get<float>());
        return true;
      });
}

namespace audio {
namespace {

constexpr const char* kMixerAsset = "audio/mixer.json";

struct Service {
  std::unique_ptr<AudioBackend> backend;
  World* world = nullptr;
  int systemId = -1;
  double owedFrames = 0;  // headless: fractions of a frame carried to the next one
  std::array<float, detail::MixEngine::kBlockFrames * kChannels> scratch{};
};

Service& service() {
  static Service s;
  return s;
}

std::string& rootSlot() {
  static std::string root = engine::assetsRootDir();
  return root;
}

// Tests start from unity volume and the mixer's first snapshot.
ResetOnTest resetAudio([] {
  AudioListener::setVolume(1);
  AudioMixer::main().reset();
  auto& engine = detail::MixEngine::get();
  std::lock_guard lock(engine.mutex());
  engine.meter = {};
  engine.limiter.reset();
});

// Brings voices in line with their sources and frees what finished. Caller holds the lock.
void syncVoices(detail::MixEngine& engine) {
  vec3 listener;
  const bool hasListener = AudioListener::position(listener);
  for (auto& v : engine.voices()) {
    if (!v.active) continue;
    if (v.finished) {
      v.active = false;
      v.clip.reset();
      v.owner = nullptr;
      continue;
    }
    if (!v.owner) continue;
    v.gain = v.owner->currentGain(hasListener ? &listener : nullptr);
    v.rate = std::max(v.owner->pitch, 0.0f);
    v.group = v.owner->currentGroup();
    if (!v.oneShot) v.loop = v.owner->loop;
  }
}

void frameUpdate() {
  const float dt = Time::unscaledDeltaTime();
  AudioMixer::main().advance(dt);
  Service& s = service();
  auto& engine = detail::MixEngine::get();
  std::lock_guard lock(engine.mutex());
  syncVoices(engine);
  if (s.backend && !s.backend->pullsOnItsOwn()) {
    // Without a device the frame clock paces playback, so headless runs stay reproducible.
    s.owedFrames += static_cast<double>(dt) * kSampleRate;
    int frames = static_cast<int>(std::floor(s.owedFrames));
    s.owedFrames -= frames;
    while (frames > 0) {
      const int n = std::min(frames, detail::MixEngine::kBlockFrames);
      engine.render(s.scratch.data(), n);
      frames -= n;
    }
  }
}

void attach() {
  Service& s = service();
  World* world = World::current();
  if (!world) return;
  s.world = world;
  s.systemId = world->addSystem(Phase::AfterGui, [] { frameUpdate(); });
}

// Levels of the output since the meter was last reset, for scripted play; setting any of them
// resets the meter, so a script measures the stretch it wants: {"set": {"Audio.peakDb": 0}},
// play, then expect. Added again at every start, like the service itself.
void addMeterValues() {
  const auto meterValue = [](std::string name, auto read) {
    StaticFields::addValue(
        std::move(name),
        [read] {
          auto& engine = audio::detail::MixEngine::get();
          std::lock_guard lock(engine.mutex());
          return Json(read(engine.meter));
        },
        [](const Json&) {
          auto& engine = audio::detail::MixEngine::get();
          std::lock_guard lock(engine.mutex());
          engine.meter = {};
          return true;
        });
  };
  using Meter = audio::detail::Meter;
  const auto rmsOf = [](double sumSquares, uint64_t samples) {
    return audio::toDecibels(
        samples ? static_cast<float>(std::sqrt(sumSquares / static_cast<double>(samples))) : 0.0f);
  };
  meterValue("Audio.peakDb", [](const Meter& m) { return audio::toDecibels(m.peak); });
  meterValue("Audio.rmsDb", [rmsOf](const Meter& m) { return rmsOf(m.sumSquares, m.samples); });
  meterValue("Audio.clippedSamples", [](const Meter& m) { return m.clipped; });
  meterValue("Audio.limitedSamples", [](const Meter& m) { return m.limited; });
  meterValue("Audio.mixPeakDb", [](const Meter& m) { return audio::toDecibels(m.mixPeak); });
  meterValue("Audio.mixRmsDb",
             [rmsOf](const Meter& m) { return rmsOf(m.mixSumSquares, m.samples); });
  meterValue("Audio.mixClippedSamples", [](const Meter& m) { return m.mixClipped; });
}

}  // namespace

void detail::ensureAttached() {
  Service& s = service();
  if (s.backend && !s.world) attach();
}

void initialize(bool headless) {
  Service& s = service();
  if (s.backend) shutdown();
  if (!headless) {
    auto device = std::make_unique<SdlAudioBackend>();
    std::string error;
    if (device->open(error)) {
      s.backend = std::move(device);
    } else {
      log::warning("Audio: cannot open a sound device (" + error + "); playing silently");
    }
  }
  if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();

  // A fresh mixer from its file, not the one already in use.
  AudioMixer::setMain(nullptr);
  std::string error;
  auto mixer = AudioMixer::load(kMixerAsset, error);
  if (!mixer) log::error(error + "; the mixer has only a \"Master\" group");
  AudioMixer::setMain(std::move(mixer));
  s.owedFrames = 0;
  addMeterValues();
  {
    auto& engine = detail::MixEngine::get();
    std::lock_guard lock(engine.mutex());
    engine.meter = {};
    engine.limiter.reset();
  }
  attach();
}

void shutdown() {
  Service& s = service();
  if (s.world && World::current() == s.world) s.world->removeSystem(s.systemId);
  s.world = nullptr;
  s.systemId = -1;
  if (s.backend) s.backend->close();
  s.backend.reset();
  auto& engine = detail::MixEngine::get();
  std::lock_guard lock(engine.mutex());
  for (auto& v : engine.voices()) {
    v.active = false;
    v.clip.reset();
    v.owner = nullptr;
  }
}

bool initialized() { return service().backend != nullptr; }

std::string_view backendName() {
  const Service& s = service();
  return s.backend ? s.backend->name() : std::string_view("none");
}

std::vector<float> mixForTests(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * kChannels);
  auto& engine = detail::MixEngine::get();
  std::lock_guard lock(engine.mutex());
  syncVoices(engine);
  engine.render(out.data(), std::max(frames, 0));
  return out;
}

float toDecibels(float level) { return level > 1e-6f ? 20 * std::log10(level) : kSilenceDb; }

void setAssetRoot(std::string root) { rootSlot() = std::move(root); }
const std::string& assetRoot() { return rootSlot(); }

std::string resolveAssetPath(const std::string& assetPath) {
  if (!assetPath.empty() && assetPath.front() == '/') return assetPath;
  return rootSlot() + "/" + assetPath;
}

}  // namespace audio
}  // namespace engine
