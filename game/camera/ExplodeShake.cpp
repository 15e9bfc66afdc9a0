/*
 * Finds the SuperShake beside it as the twin that CameraShake's update gives way to, then switches
 * itself off until it is enabled.
 */
#include "game/camera/ExplodeShake.h"

#include "game/camera/SuperShake.h"

void ExplodeShake::describe(engine::Fields& f) {
  f("decay", decay);
  f("es", es);
  f("shakeIntensity", shakeIntensity);
}

void ExplodeShake::start() {
  es = gameObject().getComponent<SuperShake>();
  setEnabled(false);
}

const engine::Behaviour* ExplodeShake::twin() const { return es.get(); }
