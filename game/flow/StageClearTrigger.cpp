/*
 * Reacts to the first "Player" contact only: the flag is set before the screen is looked up, so
 * later contacts do nothing.
 */
#include "game/flow/StageClearTrigger.h"

#include "engine/physics/Collider.h"
#include "game/flow/WinManager.h"

void StageClearTrigger::describe(engine::Fields& f) { f("reached", reached); }

void StageClearTrigger::onTriggerEnter(engine::Collider& other) {
  if (reached || !other.compareTag("Player")) return;
  reached = true;
  if (auto* screen = engine::World::get().findObjectOfType<WinManager>(true)) screen->Win();
}
