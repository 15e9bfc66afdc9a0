/*
 * Moves its object a fraction of the remaining way to the target each frame, and switches off the
 * scroll and the aim's vertical gain inside a tagged volume.
 */
#include "game/camera/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/camera/CameraAim.h"
#include "game/camera/Scroll.h"

void CameraFollow::describe(engine::Fields& f) {
  f("target", target, engine::Required{});
  f("smoothing", smoothing);
  f("scroll", scroll);
  f("camAim", camAim);
  f("offset", offset);
}

void CameraFollow::start() {
  engine::GameObject& root = transform().root()->gameObject();
  scroll = root.getComponent<Scroll>();
  camAim = root.getComponentInChildren<CameraAim>();
  if (target) offset = transform().position() - target->position();
}

void CameraFollow::update() {
  if (!target) return;
  // At 10 per second a 0.02 s frame covers 0.2 of the gap; the clamp stops frames longer than 0.1
  // s from overshooting the target.
  const float t = engine::math::clamp01(smoothing * engine::Time::deltaTime());
  engine::Transform& self = transform();
  const engine::vec3 p = self.position();
  self.setPosition(p + (target->position() + offset - p) * t);
}

void CameraFollow::onTriggerStay(engine::Collider& other) {
  if (!other.compareTag("EndStage")) return;
  if (scroll) scroll->active = false;
  if (camAim) camAim->vSpeed = 0;
}
