#pragma once
// Leaves a transitional scene after a fixed time: for the ending once map 4 is beaten,
// otherwise back to the map selection.
#include "engine/core/World.h"

class LoadEnding : public engine::Behaviour {
  ENGINE_COMPONENT(LoadEnding)

  // Seconds of game time.
  float delayLoading = 7;
  // "map4beat" when the store has none.
  int map4value = 0;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<LoadEnding>& ops);
  void awake() override;

  void LoadLevel();
};
