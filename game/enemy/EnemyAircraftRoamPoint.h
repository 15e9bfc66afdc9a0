#pragma once
// The centre of the area in which following aircraft wander: it keeps under the player's
// helicopter sideways and a fixed distance ahead of the camera, and stands still while no
// helicopter flies.
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class EnemyAircraftRoamPoint : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyAircraftRoamPoint)

  // The scene's roam point, set before its first frame.
  static inline engine::Ref<EnemyAircraftRoamPoint> i;

  void start() override;
  void update() override;

  engine::vec3 cameraOffset() const { return offset; }

 private:
  // Its position minus the main camera's, taken before its first frame.
  engine::vec3 offset{0};
};

inline engine::ResetOnTest resetRoamPointStatics([] { EnemyAircraftRoamPoint::i.reset(); });
