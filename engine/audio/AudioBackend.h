#pragma once
// Where the mixed sound goes: a device that pulls on its own clock, or nothing at all.
#include <string>
#include <string_view>

namespace engine::audio {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // False with a reason when no output can be had.
  virtual bool open(std::string& error) = 0;
  virtual void close() = 0;
  // A device mixes on its own thread; without one the service mixes a frame's worth of
  // sound every frame so that playback still moves on.
  virtual bool pullsOnItsOwn() const = 0;
};

}  // namespace engine::audio
