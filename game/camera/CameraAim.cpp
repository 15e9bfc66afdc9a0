#include "game/camera/CameraAim.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerMovement.h"

void CameraAim::describe(engine::Fields& f) {
  f("friction", friction);
  f("speed", speed);
  f("vSpeed", vSpeed);
  f("forwardMultiplier", forwardMultiplier);
  f("backwardDivizor", backwardDivizor);
  f("clampDistX", clampDistX);
  f("velocity", velocity);
  f("joy", joy);
}

void CameraAim::start() {
  joy = Joystick::i;
  if (!Heli::i) return;
  // With the default friction the point then moves sideways as fast as the helicopter.
  if (auto* movement = Heli::i->gameObject().getComponent<PlayerMovement>())
    speed = movement->speed / 1.25f;
}

void CameraAim::update() {
  // Without a flying helicopter or a working stick the point stands and keeps its velocity.
  if (!Heli::i || !joy || !joy->enabled()) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();

  // The clamp acts before this frame's move, so the point may stand outside the band by one
  // frame's move.
  engine::vec3 p = t.position();
  p.x = engine::math::clamp(p.x, -clampDistX, clampDistX);

  const float h = joy->m_HorizontalVirtualAxis.value;
  const float v = joy->m_VerticalVirtualAxis.value;
  velocity.x += h * speed * dt;
  float a = v * vSpeed;
  if (v > 0)
    a *= forwardMultiplier;
  else
    a /= backwardDivizor;
  velocity.z += a * dt;

  t.setPosition(p - velocity);
  velocity *= friction;
}
