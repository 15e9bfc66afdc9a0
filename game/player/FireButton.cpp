/*
 * Mirrors a press on this control into a named virtual button, and remembers it so that disabling
 * releases only a press still held.
 */
#include "game/player/FireButton.h"

#include "engine/input/InputEvents.h"

void FireButton::onPointerDown(engine::PointerEventData&) { hold(true); }
void FireButton::onPointerUp(engine::PointerEventData&) { hold(false); }

void FireButton::onDisable() {
  if (held_) hold(false);
}

void FireButton::hold(bool on) {
  held_ = on;
  engine::inputEvents::setButton(buttonName, on);
}
