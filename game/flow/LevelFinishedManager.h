#pragma once
// The map-end trigger: the helicopter reaching it marks the map of this scene beaten. Once the
// whole campaign has been beaten, reaching the end of any map marks all four again.
#include <string>

#include "engine/core/World.h"

class LevelFinishedManager : public engine::Behaviour {
  ENGINE_COMPONENT(LevelFinishedManager)

  // "map4beat" as read before this trigger's first frame (0 when missing).
  static inline int map4won = 0;

  // The values stored as each map's flag.
  int map1value = 1;
  int map2value = 1;
  int map3value = 1;
  int map4value = 1;
  // The active scene when the trigger started.
  std::string scene;

  void describe(engine::Fields& f) override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
