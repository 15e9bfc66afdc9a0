#include "game/projectiles/UnguidedMissile.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/projectiles/MissileDeath.h"

namespace math = engine::math;

void UnguidedMissile::describe(engine::Fields& f) {
  ProjectileBase::describe(f);
  f("Lifetime", Lifetime);
  f("rndDir", rndDir);
  f("md", md);
}

void UnguidedMissile::start() {
  // Launchers lead with the template's speed, without this factor.
  Speed *= engine::Random::range(0.1f, 2.0f);
  md = gameObject().getComponent<MissileDeath>();
}

void UnguidedMissile::update() {
  // One fixed step per frame, on purpose: the rocket lives a number of frames.
  const float step = engine::Time::fixedDeltaTime();
  Lifetime -= step;
  if (Lifetime <= 0 && md) md->Explode();

  engine::Transform& t = transform();
  rndDir = math::normalize(rndDir + engine::Random::insideUnitSphere());
  // Speed doubles as the turn limit in degrees per frame.
  t.setRotation(math::rotateTowards(t.rotation(), math::lookRotation(rndDir, t.up()), Speed));
  t.setPosition(t.position() + math::normalize(t.forward()) * Speed * step * 10.0f);
}
