/*
 * Fixes two end points once at start, then places its object between them on each late update,
 * easing at both ends.
 */
#include "game/camera/CameraWobble.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"

void CameraWobble::describe(engine::Fields& f) {
  f("pos", pos);
  f("pos2", pos2);
  f("speed", speed);
  f("tiltX", tiltX);
  f("tiltY", tiltY);
  f("tiltZ", tiltZ);
}

void CameraWobble::start() {
  pos = transform().position();
  pos2 = pos * engine::vec3(tiltX, tiltY, tiltZ);
}

void CameraWobble::lateUpdate() {
  const float p = engine::math::pingPong(engine::Time::time() * speed, 1);
  // Smoothstep of p: 0.25 gives 0.1875 - 0.03125 = 0.15625, so the drift is slow near either end.
  const float s = engine::math::clamp01(3 * p * p - 2 * p * p * p);
  transform().setPosition(pos + (pos2 - pos) * s);
}
