#pragma once
// Writes the two plain start-up keys before its first frame: "score4" = 0 and
// "level1finished" = 1. The store's own flush at the next scene load keeps them.
#include "engine/core/World.h"

class SaveManager : public engine::Behaviour {
  ENGINE_COMPONENT(SaveManager)

  void start() override;
};
