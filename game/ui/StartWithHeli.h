#pragma once
// Shows the current helicopter's model among several: the object has one child per
// helicopter, in the order of the helicopter template list. It shows the model before its first
// frame and again each time it is shown, so the menu's model follows a new choice.
#include "engine/core/World.h"

class StartWithHeli : public engine::Behaviour {
  ENGINE_COMPONENT(StartWithHeli)

  void start() override;
  void onEnable() override;

 private:
  void ShowCurrent();
};
