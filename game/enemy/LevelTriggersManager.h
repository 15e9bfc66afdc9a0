#pragma once
// A volume in the level that starts one named ground vehicle's path when the player's
// helicopter flies into it.
#include <string>

#include "engine/core/World.h"

class LinearMove;

class LevelTriggersManager : public engine::Behaviour {
  ENGINE_COMPONENT(LevelTriggersManager)

  std::string objName;

  void describe(engine::Fields& f) override;
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<LinearMove> linmove;
};
