#pragma once
// Drifts the offset of the texture its light projects, as passing clouds do.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

class AnimateCookie : public engine::Behaviour {
  ENGINE_COMPONENT(AnimateCookie)

  // Offset change per second.
  engine::vec2 speed{0};
  engine::Ref<engine::Light> lightData;

  void describe(engine::Fields& f) override {
    f("speed", speed);
    f("lightData", lightData);
  }
  void start() override {
    lightData = gameObject().getComponent<engine::Light>();
    if (!lightData) setEnabled(false);
  }
  void update() override {
    if (lightData) lightData->cookieOffset += speed * engine::Time::deltaTime();
  }
};
