#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <mutex>

#include "engine/audio/Audio.h"
#include "engine/audio/MixEngine.h"

namespace engine::audio {
namespace {

void pull(void*, Uint8* stream, int bytes) {
  auto& engine = detail::MixEngine::get();
  std::lock_guard lock(engine.mutex());
  engine.render(reinterpret_cast<float*>(stream),
                bytes / static_cast<int>(sizeof(float) * kChannels));
}

}  // namespace

bool SdlAudioBackend::open(std::string& error) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;  // about 21 ms: short enough for shots, long enough not to starve
  want.callback = pull;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants behind the callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = SDL_GetError();
    close();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

}  // namespace engine::audio
