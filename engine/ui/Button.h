#pragma once
// A control that runs its click actions when tapped or clicked while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)
  // Scene data writes the actions as "onClick": [ {"target": ..., "operation": ..., "args": ...} ].
  // invoke() raises the click from code, whether or not the button is interactable.
  UiEvent onClick;

  void onPointerClick(PointerEventData& e) override;
  void describe(Fields& f) override;
};

}  // namespace engine
