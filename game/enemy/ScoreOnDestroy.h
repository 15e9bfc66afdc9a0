#pragma once
// Fades a spawned 3D score text out and keeps it invisible.
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"

class ScoreOnDestroy : public engine::Behaviour {
  ENGINE_COMPONENT(ScoreOnDestroy)

  // Alpha lost per second.
  float fadeSpeed = 0;

  void describe(engine::Fields& f) override { f("fadeSpeed", fadeSpeed); }
  void start() override;
  void update() override;

 private:
  engine::Color textColor;
  engine::Ref<engine::TextMesh> text_;
};
