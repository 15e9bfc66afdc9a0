#pragma once
// Paints the letterbox bars in one colour before its first frame. A level's look may set that
// colour while the level is built, which happens before then, so the bars show the level's
// colour from the first frame.
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

class LetterboxAverageColor : public engine::Behaviour {
  ENGINE_COMPONENT(LetterboxAverageColor)

  static inline engine::Ref<LetterboxAverageColor> i;

  std::vector<engine::Ref<engine::Image>> letterboxes;
  engine::Color color = engine::Color::black();

  void awake() override { i = this; }
  void describe(engine::Fields& f) override {
    f("letterboxes", letterboxes);
    f("color", color);
  }
  void start() override {
    for (auto& bar : letterboxes)
      if (bar) bar->color = color;
  }
};

inline engine::ResetOnTest resetLetterboxStatics([] { LetterboxAverageColor::i.reset(); });
