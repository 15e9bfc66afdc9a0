#pragma once
// Paints the letterbox bars. Only the registration and the colour a level sets live here so
// far; the painting comes with the camera work.
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class LetterboxAverageColor : public engine::Behaviour {
  ENGINE_COMPONENT(LetterboxAverageColor)

  static inline engine::Ref<LetterboxAverageColor> i;

  engine::Color color = engine::Color::black();

  void awake() override { i = this; }
  void describe(engine::Fields& f) override { f("color", color); }
};

inline engine::ResetOnTest resetLetterboxStatics([] { LetterboxAverageColor::i.reset(); });
