/*
 * The light is looked up on the component's own object at start, replacing any described
 * reference; without one, update does nothing.
 */
#pragma once
// Ramps its light's intensity up to StopIntensity and holds it there.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

class DirectionalLight : public engine::Behaviour {
  ENGINE_COMPONENT(DirectionalLight)

  engine::Ref<engine::Light> dirlight;
  // Intensity change per second.
  float intensityTimer = 0;
  float StopIntensity = 0;

  void describe(engine::Fields& f) override {
    f("dirlight", dirlight);
    f("intensityTimer", intensityTimer);
    f("StopIntensity", StopIntensity);
  }
  void start() override { dirlight = gameObject().getComponent<engine::Light>(); }
  void update() override {
    if (!dirlight) return;
    dirlight->intensity += intensityTimer * engine::Time::deltaTime();
    // Cuts off the overshoot of the last step: 0.9 plus 2 per second over 0.1 s gives 1.1, held at
    // a StopIntensity of 1.
    if (dirlight->intensity >= StopIntensity) dirlight->intensity = StopIntensity;
  }
};
