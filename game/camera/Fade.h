#pragma once
// Pulls an image's colour toward a target colour on every physics step once a delay has
// passed, and never stops pulling. The special weapon's flash paints the start-fade image
// white and lets this bring it back.
#include "engine/core/World.h"
#include "engine/ui/Image.h"

class Fade : public engine::Behaviour {
  ENGINE_COMPONENT(Fade)

  engine::Ref<engine::Image> mb;
  bool active = false;
  engine::Color initColor;
  engine::Color targerColor = engine::Color::clear();
  // Pull rate per second of physics time.
  float fadeSpeed = 1;
  // Seconds of game time from the first frame to the start of the pull.
  float fadeDelay = 0;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<Fade>& ops);

  void start() override;
  void fixedUpdate() override;

  void Activate() { active = true; }
  void ResetColor();
};
