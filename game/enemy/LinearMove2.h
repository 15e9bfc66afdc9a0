#pragma once
// Moves and spins an object at a constant rate in its own frame for stopTimer seconds of game
// time, then stops where it is.
#include "engine/core/World.h"

class LinearMove2 : public engine::Behaviour {
  ENGINE_COMPONENT(LinearMove2)

  float stopTimer = 2;
  // Units per second along its own axes.
  engine::vec3 speed{0};
  // Degrees per second about its own axes.
  engine::vec3 rot{0};

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<LinearMove2>& ops);
  void start() override { invoke("Stop", stopTimer); }
  void update() override;
  void Stop() { setEnabled(false); }
};
