#include "game/projectiles/GuidedMissile.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/projectiles/MissileDeath.h"

namespace math = engine::math;

void GuidedMissile::describe(engine::Fields& f) {
  ProjectileBase::describe(f);
  f("previousTargetPos", previousTargetPos);
  f("previousTargetPos2", previousTargetPos2);
  f("projectedTarget", projectedTarget);
  f("velocity", velocity);
  f("md", md);
  f("rndDir", rndDir);
  f("maxSpeed", maxSpeed);
  f("acceleration", acceleration);
  f("rotationSpeed", rotationSpeed);
  f("Lifetime", Lifetime);
  f("homingDelay", homingDelay);
  f("Inaccuracy", Inaccuracy);
  f("PredictLocation", PredictLocation);
}

void GuidedMissile::start() {
  if (Target) previousTargetPos = Target->position();
  md = gameObject().getComponent<MissileDeath>();
}

void GuidedMissile::update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();

  rndDir = math::normalize(rndDir + engine::Random::insideUnitSphere());
  Lifetime -= dt;
  if (homingDelay > 0) homingDelay -= dt;
  // The missile goes at the end of the frame; this frame's flight still happens.
  if (Lifetime <= 0 && md) md->Explode();

  engine::vec3 aim = Target ? Target->position() : t.position() + t.forward();
  if (homingDelay <= 0) {
    // With prediction the point is the one left by the last frame: the origin at first, and
    // the last prediction once the target is gone.
    if (PredictLocation) aim = projectedTarget;
    const engine::vec3 d =
        math::normalize(math::normalize(aim - t.position()) + rndDir * Inaccuracy);
    const engine::quat wanted = math::lookRotation(d, t.up());
    t.setRotation(math::rotateTowards(t.rotation(), wanted, rotationSpeed * dt));
  }

  if (math::magnitude(velocity) < maxSpeed)
    velocity += t.forward() * acceleration;
  else
    velocity = t.forward() * maxSpeed;
  t.setPosition(t.position() + velocity * dt);

  if (PredictLocation && Target) {
    const engine::vec3 target = Target->position();
    const float speed = math::magnitude(velocity);
    // A missile that does not move has no time to the target: it leads by nothing.
    const float time = speed > 0 ? math::distance(target, t.position()) / speed : 0;
    // Displacements per frame, not per second: the lead grows with the frame time.
    const engine::vec3 d1 = target - previousTargetPos;
    const engine::vec3 d2 = previousTargetPos - previousTargetPos2;
    projectedTarget = target + time * d1 + 0.5f * time * time * (d1 - d2);
    previousTargetPos2 = previousTargetPos;
    previousTargetPos = target;
  }
}

void GuidedMissile::onTriggerEnter(engine::Collider& other) {
  if (md && !other.compareTag("EndStage")) md->Explode();
}
