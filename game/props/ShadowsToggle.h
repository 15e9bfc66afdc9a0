#pragma once
// Hard shadows or none for the light on its object, for toggles and buttons.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

class ShadowsToggle : public engine::Behaviour {
  ENGINE_COMPONENT(ShadowsToggle)

  static void operations(engine::Operations<ShadowsToggle>& ops) {
    ops("ToggleShadows", &ShadowsToggle::ToggleShadows);
  }
  void ToggleShadows(bool value) {
    if (auto* light = gameObject().getComponent<engine::Light>())
      light->shadows = value ? engine::LightShadows::Hard : engine::LightShadows::None;
  }
};
