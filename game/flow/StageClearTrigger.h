#pragma once
// Opens the scene's stage-clear screen when the helicopter reaches this volume, once. It sits
// beside the map-end trigger in a map template, which cannot name the scene's screen itself.
#include "engine/core/World.h"

class StageClearTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(StageClearTrigger)

  bool reached = false;

  void describe(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
};
