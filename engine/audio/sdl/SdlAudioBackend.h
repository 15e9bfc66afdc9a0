#pragma once
#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// The SDL sound device; its callback pulls mixed blocks from the mixer.
class SdlAudioBackend final : public AudioBackend {
 public:
  ~SdlAudioBackend() override { close(); }
  std::string_view name() const override { return "sdl"; }
  bool open(std::string& error) override;
  void close() override;
  bool pullsOnItsOwn() const override { return true; }

 private:
  uint32_t device_ = 0;
  bool subsystem_ = false;
};

}  // namespace engine::audio
