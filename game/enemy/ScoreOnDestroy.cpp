/*
 * Counts alpha down in a colour copied at start and writes it back each frame, overwriting colour
 * changes made elsewhere.
 */
#include "game/enemy/ScoreOnDestroy.h"

#include "engine/core/Time.h"

void ScoreOnDestroy::start() {
  text_ = gameObject().getComponent<engine::TextMesh>();
  if (text_) textColor = text_->color;
}

void ScoreOnDestroy::update() {
  textColor.a -= fadeSpeed * engine::Time::deltaTime();
  if (textColor.a < 0) textColor.a = 0;
  if (text_) text_->color = textColor;
}
