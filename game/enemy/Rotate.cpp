/*
 * Drives a spool timer up or down by frame time, scales the full rate by it, then adds the turn to
 * a running total and applies it. SpoolFiring sets the running flag and subtracts one barrel step
 * from that total per shot, so the total is shared state.
 */
#include "game/enemy/Rotate.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"

void Rotate::describe(engine::Fields& f) {
  f("currentTime", currentTime);
  f("currentRotationSpeed", currentRotationSpeed);
  f("LocalRotationSpeed", LocalRotationSpeed);
  f("totalRotation", totalRotation);
  f("running", running);
  f("spoolUpTime", spoolUpTime);
  f("prewarm", prewarm);
}

void Rotate::update() {
  const float dt = engine::Time::deltaTime();
  if (running) {
    currentTime += dt;
    if (currentTime > spoolUpTime) currentTime = spoolUpTime;
  } else {
    currentTime -= dt;
    if (currentTime < 0) currentTime = 0;
  }
  // Avoids dividing by zero; with no spool time the part turns at full rate even while not
  // running. Otherwise the rate is proportional: 0.5 s into a 2 s spool gives a quarter of it.
  if (spoolUpTime == 0) {
    currentRotationSpeed = LocalRotationSpeed;
  } else {
    currentRotationSpeed = LocalRotationSpeed * engine::math::clamp01(currentTime / spoolUpTime);
  }
  // The plain sum of the three rates, so a negative rate lowers the total.
  totalRotation += (currentRotationSpeed.x + currentRotationSpeed.y + currentRotationSpeed.z) * dt;
  transform().rotate(currentRotationSpeed * dt, engine::Space::Self);
}
