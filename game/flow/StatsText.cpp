/*
 * Rewrites a text every frame with the lives, the kills or the deaths, as its flags choose.
 * start() fetches the text and the level manager; without a manager, kills and deaths are left
 * unwritten.
 */
#include "game/flow/StatsText.h"

#include <cstdio>

namespace {
void writeNumber(engine::Text& text, int value) {
  // Sixteen bytes hold any 32-bit value: at most eleven characters, as in -2147483648, plus the
  // terminator.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value);
  text.text.assign(digits);
}
}  // namespace

void StatsText::describe(engine::Fields& f) {
  f("isScore", isScore);
  f("isLives", isLives);
  f("isKills", isKills);
  f("isReplays", isReplays);
  f("text", text);
  f("gm", gm);
}

void StatsText::start() {
  text = gameObject().getComponent<engine::Text>();
  gm = GameManager::i;
}

void StatsText::update() {
  if (!text) return;
  // The first flag set wins; with none set the label keeps the scene's text.
  if (isScore) {
    text->text.assign(GameManager::lives >= GameManager::kMaxLives ? "MAX LIVES" : "");
  } else if (isLives) {
    writeNumber(*text, GameManager::lives);
  } else if (isKills) {
    if (gm) writeNumber(*text, gm->kills);
  } else if (isReplays) {
    if (gm) writeNumber(*text, gm->deaths);
  }
}
