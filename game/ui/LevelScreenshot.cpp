/*
 * Switches only the image component, so its object stays active; without a picture both handlers
 * do nothing.
 */
#include "game/ui/LevelScreenshot.h"

void LevelScreenshot::onSelect(engine::BaseEventData&) {
  if (screenshot) screenshot->setEnabled(true);
}

void LevelScreenshot::onDeselect(engine::BaseEventData&) {
  if (screenshot) screenshot->setEnabled(false);
}
