#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// Headless output: the service mixes into memory at the frame's pace.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }
  bool open(std::string&) override { return true; }
  void close() override {}
  bool pullsOnItsOwn() const override { return false; }
};

}  // namespace engine::audio
