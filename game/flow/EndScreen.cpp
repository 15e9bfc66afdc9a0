#include "game/flow/EndScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/screen/MoveScreens.h"

namespace end_screen {

Parts find(engine::GameObject& screen, const char* fadeName) {
  Parts parts;
  if (engine::Transform* bg = screen.transform().find("MenuBackground"))
    parts.background = bg->gameObject().getComponent<engine::Image>();
  parts.fade = engine::find(fadeName);
  parts.canvas = screen.getComponent<engine::Canvas>();
  if (engine::GameObject* hud = engine::find("HUDCanvas"))
    parts.hud = hud->getComponent<engine::Canvas>();
  return parts;
}

engine::Ref<MoveScreens> panel(const char* name) {
  engine::GameObject* obj = engine::find(name);
  return obj ? obj->getComponent<MoveScreens>() : nullptr;
}

void advanceFade(const engine::Ref<engine::GameObject>& fade, float step) {
  if (!fade) return;
  fade->setActive(true);
  if (auto* image = fade->getComponent<engine::Image>()) {
    image->color.r += step;
    image->color.g += step;
    image->color.b += step;
    image->color.a += step;
  }
}

}  // namespace end_screen
