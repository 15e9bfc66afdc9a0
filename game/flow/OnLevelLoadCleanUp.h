#pragma once
// Removes particle systems left on created objects when a scene starts and when it ends, and
// restarts time that an end screen or a pause stopped in the scene before.
#include "engine/core/World.h"

class OnLevelLoadCleanUp : public engine::Behaviour {
  ENGINE_COMPONENT(OnLevelLoadCleanUp)

  void awake() override;
  void onDestroy() override;

  void CleanupParticles();
};
