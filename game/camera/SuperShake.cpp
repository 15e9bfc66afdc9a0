/*
 * Finds the ExplodeShake beside it as the twin that CameraShake's update gives way to, then
 * switches itself off until it is enabled.
 */
#include "game/camera/SuperShake.h"

#include "game/camera/ExplodeShake.h"

void SuperShake::describe(engine::Fields& f) {
  f("decay", decay);
  f("es", es);
  f("shakeIntensity", shakeIntensity);
}

void SuperShake::start() {
  es = gameObject().getComponent<ExplodeShake>();
  setEnabled(false);
}

const engine::Behaviour* SuperShake::twin() const { return es.get(); }
