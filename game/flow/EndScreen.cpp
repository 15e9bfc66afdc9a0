/*
 * Gathers the objects an end screen works with and drives its exit fade. A part that is not found
 * stays null, so callers have to test each one before use. The fade advances one step per call, so
 * its pace is set by how often the caller runs it.
 */
#include "game/flow/EndScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/screen/MoveScreens.h"

namespace end_screen {

namespace {
engine::GameObject* below(engine::Transform& t, std::string_view name) {
  // Depth first, each child before its own children; the starting object itself is not compared.
  for (engine::Transform* c : t.children()) {
    if (c->gameObject().name == name) return &c->gameObject();
    if (engine::GameObject* found = below(*c, name)) return found;
  }
  return nullptr;
}
}  // namespace

engine::GameObject* named(engine::GameObject& screen, const char* name) {
  if (engine::GameObject* own = below(screen.transform(), name)) return own;
  return engine::find(name);
}

Parts find(engine::GameObject& screen, const char* fadeName) {
  Parts parts;
  if (engine::Transform* bg = screen.transform().find("MenuBackground"))
    parts.background = bg->gameObject().getComponent<engine::Image>();
  parts.fade = named(screen, fadeName);
  parts.canvas = screen.getComponent<engine::Canvas>();
  if (engine::GameObject* hud = engine::find("HUDCanvas"))
    parts.hud = hud->getComponent<engine::Canvas>();
  return parts;
}

engine::Ref<MoveScreens> panel(engine::GameObject& screen, const char* name) {
  engine::GameObject* obj = named(screen, name);
  return obj ? obj->getComponent<MoveScreens>() : nullptr;
}

void advanceFade(const engine::Ref<engine::GameObject>& fade, float step) {
  if (!fade) return;
  fade->setActive(true);
  if (auto* image = fade->getComponent<engine::Image>()) {
    // No upper limit is applied here: at 0.02 a step, alpha goes from 0 to 1 in about 50 calls.
    image->color.r += step;
    image->color.g += step;
    image->color.b += step;
    image->color.a += step;
  }
}

}  // namespace end_screen
