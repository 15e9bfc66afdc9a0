/*
 * Tracks the active listeners of the process and clamps and stores the overall volume in the mix
 * engine. Activation adds a listener to the list, and deactivation or destruction removes it, so
 * position reads from live objects.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/MixEngine.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Active listeners in activation order; the first one hears.
std::vector<AudioListener*>& listeners() {
  static std::vector<AudioListener*> list;
  return list;
}
}  // namespace

// Covers a listener destroyed while still active, which would leave a dangling pointer in the
// list.
AudioListener::~AudioListener() { std::erase(listeners(), this); }

float AudioListener::volume() { return audio::detail::MixEngine::get().listenerVolume; }

void AudioListener::setVolume(float v) {
  auto& engine = audio::detail::MixEngine::get();
  std::lock_guard lock(engine.mutex());
  engine.listenerVolume = std::clamp(v, 0.0f, 1.0f);
}

bool AudioListener::position(vec3& out) {
  if (listeners().empty()) return false;
  out = listeners().front()->transform().position();
  return true;
}

void AudioListener::engineActivate() {
  audio::detail::ensureAttached();
  // Activating twice keeps the listener's first place in the order.
  if (std::find(listeners().begin(), listeners().end(), this) == listeners().end())
    listeners().push_back(this);
}

void AudioListener::engineDeactivate() { std::erase(listeners(), this); }

}  // namespace engine
