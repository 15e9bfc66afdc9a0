/*
 * Each frame either stores the event system's current selection in lastselect or, when nothing is
 * selected, selects lastselect again, which is why start gives it an object before the first
 * update.
 */
#include "game/ui/UIReturnFocusOnClick.h"

#include "engine/app/Screen.h"
#include "engine/ui/EventSystem.h"

void UIReturnFocusOnClick::start() {
  // Until something is chosen, an empty stand-in is what stays selected.
  lastselect = &engine::World::get().createObject("GameObject");
  engine::Cursor::setVisible(false);
}

void UIReturnFocusOnClick::update() {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return;
  if (engine::GameObject* selected = events->currentSelectedGameObject())
    lastselect = selected;
  else if (lastselect)
    events->setSelectedGameObject(lastselect.get());
}
