#pragma once
// Shows a level's picture while its level button is the selected element.
#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

class LevelScreenshot : public engine::Behaviour,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler {
  ENGINE_COMPONENT(LevelScreenshot)

  engine::Ref<engine::Image> screenshot;

  void describe(engine::Fields& f) override { f("screenshot", screenshot, engine::Required{}); }

  void onSelect(engine::BaseEventData& eventData) override;
  void onDeselect(engine::BaseEventData& eventData) override;
};
