#pragma once
// Shows a touch control's image a while after the first frame, in game time.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

class MobileButtonsDelay : public engine::Behaviour {
  ENGINE_COMPONENT(MobileButtonsDelay)

  // Seconds of scaled game time.
  float delay = 2;

  void describe(engine::Fields& f) override { f("delay", delay); }
  static void operations(engine::Operations<MobileButtonsDelay>& ops) {
    ops("Delay", &MobileButtonsDelay::Delay);
  }
  void start() override { invoke("Delay", delay); }

  void Delay() {
    if (auto* image = gameObject().getComponent<engine::Image>()) image->setEnabled(true);
  }
};
