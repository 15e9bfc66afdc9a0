/*
 * Casts a ray down the object's own axis each frame and eases position and rotation toward the
 * ground it hits, or toward a lower, upright pose when it misses.
 */
#include "game/enemy/StickToSurface.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

void StickToSurface::describe(engine::Fields& f) {
  f("grounded", grounded);
  f("alignSpeedMult", alignSpeedMult);
  f("posCur", posCur);
  f("rotCur", rotCur);
}

void StickToSurface::update() {
  namespace math = engine::math;
  const float dt = engine::Time::deltaTime();
  // Share of the remaining gap closed this frame: 0.02 s at 5 gives 0.1. The clamp keeps a long
  // frame from overshooting.
  const float settle = math::clamp01(dt * alignSpeedMult);
  engine::Transform& self = transform();
  const engine::vec3 position = self.position();
  const engine::quat rotation = self.rotation();

  const auto hit = engine::Physics::raycast(position, -math::normalize(self.up()), kReach);
  grounded = hit.has_value();
  if (hit) {
    // The turn from the present up axis to the surface normal is applied on top of the present
    // rotation, so the heading is carried along.
    rotCur = math::fromToRotation(self.up(), hit->normal) * rotation;
    // Only the height comes from the hit; a tilted ray lands off to the side, and taking its x and
    // z would make the object creep.
    posCur = engine::vec3(position.x, hit->point.y, position.z);
    self.setPosition(math::lerp(position, posCur, settle));
    self.setRotation(math::lerp(rotation, rotCur, settle));
  } else {
    // Sinks about alignSpeedMult units per second; rights itself at the frame time's rate.
    self.setPosition(math::lerp(position, position - engine::vec3(0, 1, 0), settle));
    rotCur = math::kIdentity;
    self.setRotation(math::lerp(rotation, rotCur, math::clamp01(dt)));
  }
}
