/*
 * Accelerates its object along z every frame and shifts a smoke transform along y by the same
 * distance, so the two keep pace. Contact with a collider tagged "BossFight" shows the failure
 * screen and mutes the helicopter. The parts it needs are found by object name, on waking, at the
 * start and again at the contact.
 */
#include "game/flow/RocketLaunch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/camera/ExplodeShake.h"
#include "game/flow/GameOverManager.h"
#include "game/player/Heli.h"

void RocketLaunch::describe(engine::Fields& f) {
  f("RocketSpeed", RocketSpeed);
  f("explodeShake", explodeShake);
  f("GameOver", GameOver);
  f("chopper", chopper);
  f("smokeSpeed", smokeSpeed);
}

void RocketLaunch::awake() { findParts(); }

// A rocket placed in a map template wakes with the map, before the scene's helicopter exists,
// so what is still missing is looked up again when it is needed.
void RocketLaunch::findParts() {
  if (!explodeShake)
    if (engine::GameObject* cam = engine::find("CameraPersp"))
      explodeShake = cam->getComponent<ExplodeShake>();
  if (!GameOver)
    if (engine::GameObject* screen = engine::find("GameOverCanvas"))
      GameOver = screen->getComponent<GameOverManager>();
  if (!smokeSpeed)
    if (engine::GameObject* smoke = engine::find("RocketSmoke")) smokeSpeed = &smoke->transform();
  // The sound is fetched again when the live helicopter is a different object from the one held,
  // so after a respawn the current one gets muted.
  if (Heli::i && (!chopper || &chopper->gameObject() != &Heli::i->gameObject()))
    chopper = Heli::i->gameObject().getComponent<engine::AudioSource>();
}

void RocketLaunch::start() {
  findParts();
  if (explodeShake) explodeShake->setEnabled(true);
  if (auto* sound = gameObject().getComponent<engine::AudioSource>()) sound->play();
}

void RocketLaunch::update() {
  const float dt = engine::Time::deltaTime();
  // Speed rises before the move: from rest with a 0.02 s frame, it reaches 2 and the rocket moves
  // 0.04 units.
  RocketSpeed += kAcceleration * dt;
  transform().translate({0, 0, RocketSpeed * dt});
  if (smokeSpeed) smokeSpeed->translate({0, RocketSpeed * dt, 0});
}

void RocketLaunch::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("BossFight")) return;
  findParts();
  if (GameOver) GameOver->Failed();
  if (chopper) chopper->mute = true;
}

void RocketLaunch::onDestroy() {
  if (smokeSpeed) smokeSpeed->translate({0, RocketSpeed - 5, 0});
}
