#include "game/ui/Register.h"

#include "engine/core/Component.h"
#include "game/ui/ChosenHeliPage.h"
#include "game/ui/LevelScreenshot.h"
#include "game/ui/PlayerSelectButton.h"
#include "game/ui/StartWithHeli.h"

void registerWidgetComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<ChosenHeliPage>();
  ComponentRegistry::add<LevelScreenshot>();
  ComponentRegistry::add<PlayerSelectButton>();
  ComponentRegistry::add<StartWithHeli>();
}
