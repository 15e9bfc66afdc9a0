#include "game/flow/ExitToMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/flow/CampaignProgress.h"

void ExitToMenu::describe(engine::Fields& f) {
  f("mb", mb);
  f("exit", exit);
}

void ExitToMenu::awake() { findFade(); }

// A fade image switched on after this trigger woke is looked up again when it is needed.
void ExitToMenu::findFade() {
  if (mb) return;
  if (engine::GameObject* obj = engine::find("DemoEndFadeImage"))
    mb = obj->getComponent<engine::Image>();
}

void ExitToMenu::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !other.compareTag("Player")) return;
  findFade();
  exit = true;
  campaign::loadScene("Main");
}

void ExitToMenu::update() {
  // Not capped: the alpha only has to pass 1 before the next scene takes over.
  if (exit && mb) mb->color.a += engine::Time::deltaTime();
}
