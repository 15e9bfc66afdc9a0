#pragma once
// Sets the frame rate the game paces to.
#include "engine/app/Application.h"
#include "engine/core/World.h"

class FramerateOverride : public engine::Behaviour {
  ENGINE_COMPONENT(FramerateOverride)

  int targetFPS = 60;

  void describe(engine::Fields& f) override { f("targetFPS", targetFPS); }
  void awake() override { engine::Application::setTargetFrameRate(targetFPS); }
};
