#pragma once
// A level template's settings. Only the spotlight setting the helicopter's light reads lives
// here so far; the rest comes with the level templates.
#include "engine/core/World.h"

class LevelManager : public engine::Behaviour {
  ENGINE_COMPONENT(LevelManager)

  bool heliSpotLightOn = false;

  void describe(engine::Fields& f) override { f("heliSpotLightOn", heliSpotLightOn); }
};
