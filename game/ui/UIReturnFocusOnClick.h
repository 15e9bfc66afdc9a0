#pragma once
// Keeps some interface element selected at all times: a tap on empty space clears the
// selection, and the next frame gives it back. It also hides the mouse cursor.
#include "engine/core/World.h"

class UIReturnFocusOnClick : public engine::Behaviour {
  ENGINE_COMPONENT(UIReturnFocusOnClick)

  engine::Ref<engine::GameObject> lastselect;

  void describe(engine::Fields& f) override { f("lastselect", lastselect); }
  void start() override;
  void update() override;
};
