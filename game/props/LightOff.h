#pragma once
// Switches its light on and dims it out; once nothing is left the light goes off.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

class LightOff : public engine::Behaviour {
  ENGINE_COMPONENT(LightOff)

  engine::Ref<engine::Light> ProjectileLight;
  // Intensity removed per second.
  float dimmValue = 0;

  void describe(engine::Fields& f) override {
    f("ProjectileLight", ProjectileLight);
    f("dimmValue", dimmValue);
  }
  void start() override {
    ProjectileLight = gameObject().getComponent<engine::Light>();
    if (ProjectileLight) ProjectileLight->setEnabled(true);
  }
  void update() override {
    if (!ProjectileLight) return;
    ProjectileLight->intensity -= dimmValue * engine::Time::deltaTime();
    if (ProjectileLight->intensity <= 0) ProjectileLight->setEnabled(false);
  }
};
