#pragma once
// Fades a text in after one delay and out after another, once. Every frame it schedules one
// more step of each, so from its delay on each step runs about once a frame.
#include "engine/core/World.h"
#include "engine/ui/Text.h"

class TextAlpha : public engine::Behaviour {
  ENGINE_COMPONENT(TextAlpha)

  float maxAlpha = 0;
  // The text's colour; its alpha is the running alpha of the fade.
  engine::Color targetColor = engine::Color::clear();
  float fadeinSpeed = 0;
  float delayFadein = 0;
  float fadeoutSpeed = 0;
  float delayFadeout = 0;
  engine::Ref<engine::Text> text;
  // The fade-in has finished.
  bool active = false;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<TextAlpha>& ops);
  void awake() override;
  void update() override;

  void Fadein();
  void Fadeout();
};
