/*
 * Tracks pointer state for a control and turns it into a tint on its target graphic. Pointer
 * handlers only set flags or change the event system's selection; refresh later derives the state
 * from them and applies the colour. Nothing stores the state itself, so a change to interactable
 * or to a canvas group shows at the next refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!g->interactable) return false;
      // Takes effect after the whole object is checked, so another group on the same object can
      // still forbid interaction.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

// The order of the tests is the priority: a control that is disabled while held shows Disabled,
// and one both selected and hovered shows Selected.
SelectionState Selectable::currentState() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  EventSystem* es = EventSystem::current();
  if (es && es->currentSelectedGameObject() == &gameObject()) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::select() {
  // Does nothing while a selection change is already under way, so a select handler calling this
  // cannot start a nested one.
  if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
    es->setSelectedGameObject(&gameObject());
}

void Selectable::onPointerDown(PointerEventData& e) {
  if (isInteractable() && e.eventSystem) e.eventSystem->setSelectedGameObject(&gameObject(), e);
  // Set even when not interactable; currentState tests that first, so a control enabled while
  // still held shows Pressed.
  isPointerDown_ = true;
}
void Selectable::onPointerUp(PointerEventData&) { isPointerDown_ = false; }
void Selectable::onPointerEnter(PointerEventData&) { isPointerInside_ = true; }
void Selectable::onPointerExit(PointerEventData&) { isPointerInside_ = false; }
// The selection itself lives in the event system; the state reads it from there.
void Selectable::onSelect(BaseEventData&) {}
void Selectable::onDeselect(BaseEventData&) {}

void Selectable::refresh() {
  // Code may add the graphic after the control.
  if (!targetGraphic.isSet()) targetGraphic = Ref<Graphic>(gameObject().getComponent<Graphic>());
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    // Clears a tint left from when the transition was ColorTint.
    g->setTint(Color::white());
    return;
  }
  Color c;
  switch (currentState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  // Replaces the previous tint instead of multiplying into it, so calling this every frame does
  // not darken the graphic.
  g->setTint(c * colors.colorMultiplier);
}

void Selectable::engineAwake() {
  ui::detail::install();
  if (!targetGraphic.isSet()) targetGraphic = Ref<Graphic>(gameObject().getComponent<Graphic>());
}

// Controls are brought up to date every frame from their canvas's list of them.
void Selectable::engineActivate() { ui::detail::markDirty(transform()); }

void Selectable::engineDeactivate() {
  ui::detail::markDirty(transform());
  // execute skips inactive components, so the matching up or exit event may never arrive; without
  // this the control could come back pressed or highlighted.
  isPointerInside_ = isPointerDown_ = false;
  if (Graphic* g = targetGraphic.get()) g->setTint(Color::white());
}

void Selectable::describe(Fields& f) {
  f("interactable", interactable);
  f("transition", transition);
  f("colors", colors);
  f("targetGraphic", targetGraphic);
}

}  // namespace engine
