/*
 * Remembers the image's starting colour, then after the delay blends the image toward the target
 * on physics steps.
 */
#include "game/camera/Fade.h"

#include "engine/core/Time.h"

void Fade::describe(engine::Fields& f) {
  f("mb", mb);
  f("active", active);
  f("initColor", initColor);
  f("targerColor", targerColor);
  f("fadeSpeed", fadeSpeed);
  f("fadeDelay", fadeDelay);
}

void Fade::operations(engine::Operations<Fade>& ops) {
  ops("Activate", &Fade::Activate);
  ops("ResetColor", &Fade::ResetColor);
}

void Fade::start() {
  mb = gameObject().getComponent<engine::Image>();
  if (mb) initColor = mb->color;
  invoke("Activate", fadeDelay);
}

void Fade::fixedUpdate() {
  if (!active || !mb) return;
  // A share of the remaining gap: fadeSpeed 1 with a 0.02 s step closes 2% of it, so the pull
  // slows down as it nears the target.
  const float t = engine::math::clamp01(fadeSpeed * engine::Time::fixedDeltaTime());
  mb->color = engine::Color::lerp(mb->color, targerColor, t);
}

// Leaves active alone, so a pull already under way sets off again from the starting colour.
void Fade::ResetColor() {
  if (mb) mb->color = initColor;
}
