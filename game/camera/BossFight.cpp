/*
 * Finds the scroll and the aim point by object name at start, then disables one and damps the
 * other when a tagged volume is entered.
 */
#include "game/camera/BossFight.h"

#include "engine/physics/Collider.h"
#include "game/camera/CameraAim.h"
#include "game/camera/Scroll.h"

void BossFight::describe(engine::Fields& f) {
  f("scroll", scroll);
  f("camaim", camaim);
}

void BossFight::start() {
  if (engine::GameObject* root = engine::find("Scroll")) scroll = root->getComponent<Scroll>();
  if (engine::GameObject* aim = engine::find("CameraAim")) camaim = aim->getComponent<CameraAim>();
}

void BossFight::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("BossFight")) return;
  if (scroll) scroll->setEnabled(false);
  if (camaim) {
    // With the stick fully up or down, the vertical term's size is now vSpeed / 100.
    camaim->forwardMultiplier = 0.01f;
    camaim->backwardDivizor = 100;
  }
}
