#pragma once
// The ears of the scene and the game's overall volume.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)

  ~AudioListener() override;

  // Overall volume, 0..1, for the whole process whether or not a listener exists.
  static float volume();
  static void setVolume(float v);

  // Position of the first active listener; false when there is none.
  static bool position(vec3& out);

  void engineActivate() override;
  void engineDeactivate() override;
};

}  // namespace engine
