#include "game/camera/Scroll.h"

#include "engine/core/Time.h"
#include "game/player/Heli.h"

void Scroll::describe(engine::Fields& f) {
  f("forwardSpeed", forwardSpeed);
  f("isHeliMoving", isHeliMoving);
  f("active", active);
}

void Scroll::update() {
  const float dt = engine::Time::deltaTime();
  // The move uses the speed as it stood before this frame's change.
  const float step = dt * (isHeliMoving ? -forwardSpeed : forwardSpeed);
  transform().translate({0, 0, step}, engine::Space::Self);

  const bool flying = Heli::i.alive() && !Heli::i->dead;
  if (!flying || !active) {
    if (forwardSpeed > 0) forwardSpeed -= kDeceleration * dt;
  } else if (forwardSpeed < kCruiseSpeed) {
    // No clamp: the step that crosses the cruising speed may end a little above it, and the
    // rig keeps that speed.
    forwardSpeed += kAcceleration * dt;
  }
  if (forwardSpeed <= 0) forwardSpeed = 0;
}

void ScrollStop::describe(engine::Fields& f) {
  f("scroll", scroll);
  f("Zpos", Zpos);
}

void ScrollStop::start() {
  scroll = gameObject().getComponent<Scroll>();
  if (scroll) scroll->setEnabled(true);
}

void ScrollStop::update() {
  const engine::Transform& t = transform();
  if (scroll && glm::dot(t.position(), t.forward()) >= Zpos) scroll->setEnabled(false);
}
