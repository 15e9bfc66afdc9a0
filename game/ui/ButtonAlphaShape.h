#pragma once
// Lets a button take touches only where its image is opaque enough, so a round button does
// not answer in its transparent corners.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

class ButtonAlphaShape : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonAlphaShape)

  float AlphaThreshold = 0.1f;

  void describe(engine::Fields& f) override { f("AlphaThreshold", AlphaThreshold); }
  void start() override {
    if (auto* image = gameObject().getComponent<engine::Image>())
      image->alphaHitTestMinimumThreshold = AlphaThreshold;
  }
};
