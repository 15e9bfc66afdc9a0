#include "game/enemy/SpoolFiring.h"

#include "game/enemy/Rotate.h"
#include "game/enemy/Turret.h"

void SpoolFiring::describe(engine::Fields& f) {
  f("mTurret", mTurret);
  f("rotate", rotate, engine::Required{});
  f("numberOfBarrels", numberOfBarrels);
}

void SpoolFiring::start() { mTurret = gameObject().getComponent<Turret>(); }

void SpoolFiring::update() {
  if (numberOfBarrels <= 0) numberOfBarrels = 1;
  if (!mTurret || !rotate) return;
  rotate->running = mTurret->active && mTurret->Target.alive();
  const float step = 360.0f / static_cast<float>(numberOfBarrels);
  if (rotate->totalRotation > step) {
    // One step per frame, whatever is left over; a step ending outside the cone is spent.
    rotate->totalRotation -= step;
    if (mTurret->AngleToMuzzle(mTurret->projectedTarget) <= mTurret->FiringAngle)
      mTurret->FireProjectile();
  }
}
