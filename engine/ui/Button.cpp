/*
 * Passes a pointer click on to the button's actions, unless it is inactive or not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::describe(Fields& f) {
  Selectable::describe(f);
  f("onClick", onClick.actions);
}

}  // namespace engine
