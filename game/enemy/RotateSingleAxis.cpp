#include "game/enemy/RotateSingleAxis.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/enemy/Turret.h"
#include "game/player/Heli.h"

namespace {
constexpr float kEpsilon = 0.00001f;

// Normalised, or zero when the length is kEpsilon or less.
engine::vec3 unitOrZero(const engine::vec3& v) {
  const float length = glm::length(v);
  return length > kEpsilon ? v / length : engine::vec3(0);
}
}  // namespace

void RotateSingleAxis::describe(engine::Fields& f) {
  f("positionOverride", positionOverride);
  f("pos", pos);
  f("turret", turret);
  f("isTop", isTop);
  f("Target", Target);
  f("RotationSpeed", RotationSpeed);
  f("ClampedAngle", ClampedAngle);
}

void RotateSingleAxis::start() { turret = gameObject().getComponentInParent<Turret>(); }

void RotateSingleAxis::VectorPOS(const engine::vec3& position) {
  pos = position;
  positionOverride = true;
}

void RotateSingleAxis::AimAtTarget() {
  if (Heli::i && !Target) Target = &Heli::i->transform();
  if (turret && !turret->active) return;
  if (!positionOverride && Target) pos = Target->position();

  engine::Transform& self = transform();
  const engine::quat r0 = self.rotation();
  const engine::vec3 d = unitOrZero(pos - self.position());
  const engine::vec3 axis = isTop ? self.right() : self.up();
  // The aim with its part along the axis removed: what turning about the axis can reach.
  const engine::vec3 e = unitOrZero(glm::cross(axis, unitOrZero(glm::cross(d, axis))));

  // A part is meant to sit under a parent; without one the world's axes stand in.
  const engine::Transform* parent = self.parent();
  const engine::vec3 parentForward = parent ? parent->forward() : engine::math::kForward;
  const engine::vec3 parentUp = parent ? parent->up() : engine::math::kUp;

  // Outside the clamp the part holds for this frame, whatever its current rotation.
  if (engine::math::angle(e, parentForward) > ClampedAngle) return;
  const engine::quat q = engine::math::lookRotation(e, parentUp);
  self.setRotation(engine::math::rotateTowards(r0, q, RotationSpeed * engine::Time::deltaTime()));
}
