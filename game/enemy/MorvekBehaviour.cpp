#include "game/enemy/MorvekBehaviour.h"

#include "engine/physics/Collider.h"
#include "game/camera/ExplodeShake.h"

void MorvekBehaviour::describe(engine::Fields& f) { f("explShake", explShake); }

void MorvekBehaviour::awake() {
  if (engine::GameObject* camera = engine::find("CameraPersp"))
    explShake = camera->getComponent<ExplodeShake>();
}

void MorvekBehaviour::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("Player")) return;
  // A plain start: a shake that is already running keeps its amplitude.
  if (explShake) explShake->setEnabled(true);
  engine::destroy(gameObject());
}
