#pragma once
// Switches the light on its object on a while after the first frame.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

class LightEnabled : public engine::Behaviour {
  ENGINE_COMPONENT(LightEnabled)

  // Seconds of game time.
  float delay = 0;

  void describe(engine::Fields& f) override { f("delay", delay); }
  static void operations(engine::Operations<LightEnabled>& ops) {
    ops("Enable", &LightEnabled::Enable);
  }
  void start() override { invoke("Enable", delay); }

  void Enable() {
    if (auto* light = gameObject().getComponent<engine::Light>()) light->setEnabled(true);
  }
};
