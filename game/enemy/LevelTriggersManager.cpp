/*
 * Finds the named object once, on awake, and enables its LinearMove on contact with the player; if
 * either is missing, the volume does nothing.
 */
#include "game/enemy/LevelTriggersManager.h"

#include "engine/physics/Collider.h"
#include "game/enemy/LinearMove.h"

void LevelTriggersManager::describe(engine::Fields& f) { f("objName", objName); }

void LevelTriggersManager::awake() {
  if (engine::GameObject* vehicle = engine::find(objName))
    linmove = vehicle->getComponent<LinearMove>();
}

void LevelTriggersManager::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player") && linmove) linmove->setEnabled(true);
}
