#pragma once
// What the stage-clear and mission-failed screens share: the parts they look up when created
// and their exit fade toward opaque white.
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class MoveScreens;

namespace end_screen {

struct Parts {
  engine::Ref<engine::Image> background;  // the child "MenuBackground" of the screen
  engine::Ref<engine::GameObject> fade;   // the exit fade image, by its name
  engine::Ref<engine::Canvas> canvas;     // the screen's own canvas
  engine::Ref<engine::Canvas> hud;        // the canvas of "HUDCanvas"
};
Parts find(engine::GameObject& screen, const char* fadeName);

// The object of that name: the first in the screen's own tree, which exists before the tree is
// switched on, otherwise the first active one in the scene.
engine::GameObject* named(engine::GameObject& screen, const char* name);
// The sliding panel on the object of that name.
engine::Ref<MoveScreens> panel(engine::GameObject& screen, const char* name);

// Shows the fade object and adds step to every channel of its image.
void advanceFade(const engine::Ref<engine::GameObject>& fade, float step);

}  // namespace end_screen
