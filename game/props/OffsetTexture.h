#pragma once
// Scrolls the main texture of its renderer's own material with game time (water, smoke,
// drifting sand). The offset is direction × game time, not a sum of steps, so two objects
// with the same direction always agree and a stopped game holds still.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

class OffsetTexture : public engine::Behaviour {
  ENGINE_COMPONENT(OffsetTexture)

  engine::Ref<engine::Renderer> rend;
  // Texture offset per second of game time.
  engine::vec2 direction{0};

  void describe(engine::Fields& f) override {
    f("rend", rend);
    f("direction", direction);
  }
  void start() override { rend = gameObject().getComponent<engine::Renderer>(); }
  void update() override {
    if (rend) rend->material()->mainTextureOffset = direction * engine::Time::time();
  }
};
