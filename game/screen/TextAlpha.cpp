/*
 * update() queues both steps every frame, and active decides which one acts: Fadein() until the
 * alpha reaches maxAlpha, Fadeout() from then on. Both work on the alpha inside targetColor.
 */
#include "game/screen/TextAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TextAlpha::describe(engine::Fields& f) {
  f("maxAlpha", maxAlpha);
  f("targetColor", targetColor);
  f("fadeinSpeed", fadeinSpeed);
  f("delayFadein", delayFadein);
  f("fadeoutSpeed", fadeoutSpeed);
  f("delayFadeout", delayFadeout);
  f("text", text);
  f("active", active);
}

void TextAlpha::operations(engine::Operations<TextAlpha>& ops) {
  ops("Fadein", &TextAlpha::Fadein);
  ops("Fadeout", &TextAlpha::Fadeout);
}

void TextAlpha::awake() {
  text = gameObject().getComponent<engine::Text>();
  active = false;
}

void TextAlpha::update() {
  invoke("Fadein", delayFadein);
  invoke("Fadeout", delayFadeout);
}

// The text shows the alpha of the step before: it is painted, then the alpha moves on.
void TextAlpha::Fadein() {
  if (active) return;
  if (text) text->color = targetColor;
  targetColor.a += fadeinSpeed * engine::Time::deltaTime();
  // With maxAlpha 1 and fadeinSpeed 2, a fade from alpha 0 takes about half a second.
  if (targetColor.a >= maxAlpha) {
    targetColor.a = maxAlpha;
    active = true;
  }
}

void TextAlpha::Fadeout() {
  // Steps that come due before the fade-in has finished are dropped, not saved up.
  if (!active) return;
  if (text) text->color = targetColor;
  targetColor.a -= fadeoutSpeed * engine::Time::deltaTime();
  if (targetColor.a <= 0) targetColor.a = 0;
}
