#include "game/camera/SuperShakeTrigger.h"

#include "game/camera/ExplodeShake.h"
#include "game/camera/SuperShake.h"

void SuperShakeTrigger::describe(engine::Fields& f) {
  f("explodeShake", explodeShake);
  f("superShake", superShake);
}

void SuperShakeTrigger::awake() {
  if (engine::GameObject* camera = engine::find("CameraPersp")) {
    explodeShake = camera->getComponent<ExplodeShake>();
    superShake = camera->getComponent<SuperShake>();
  }
}

void SuperShakeTrigger::onDestroy() {
  // While a scene unloads the camera may be gone already; then there is nothing to switch.
  if (explodeShake) explodeShake->setEnabled(false);
  if (superShake) {
    superShake->setEnabled(false);
    superShake->setEnabled(true);
  }
}
