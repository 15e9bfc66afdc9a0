/*
 * Fires beams from two muzzles, moves the newest pair with them and fades beams out. Laser follows
 * on every call, whether or not it has just fired. LaserDecay sits on the beam itself, so a beam
 * goes on fading after a newer one takes its place in laserL or laserR. LaserSpawnOrient sets the
 * muzzle yaw that fireBeam reads.
 */
#include "game/player/PlayerLasers.h"

#include "engine/math/Math.h"
#include "game/player/FireInput.h"

namespace {
// A beam leaves its muzzle level, pointing back along the muzzle's heading.
engine::Ref<engine::GameObject> fireBeam(const engine::GameObject& beam,
                                         const engine::Transform& muzzle) {
  const float yaw = muzzle.eulerAngles().y + 180;
  return &engine::instantiate(beam, muzzle.position(), engine::math::euler(0, yaw, 0));
}

void follow(const engine::Ref<engine::GameObject>& beam,
            const engine::Ref<engine::Transform>& muzzle) {
  if (!beam || !muzzle) return;
  // Height is kept from the moment of firing: a beam fired at y 20 stays at 20 while its muzzle
  // climbs to 25.
  engine::vec3 p = beam->transform().position();
  const engine::vec3 m = muzzle->position();
  p.x = m.x;
  p.z = m.z;
  beam->transform().setPosition(p);
}
}  // namespace

void PlayerLasers::describe(engine::Fields& f) {
  f("active", active);
  f("laser", laser);
  f("laserSpawnL", laserSpawnL);
  f("laserSpawnR", laserSpawnR);
  f("fireRate", fireRate);
  f("ShotSound", ShotSound);
  f("flashR", flashR);
  f("flashL", flashL);
  f("nextFire", nextFire);
  f("laserL", laserL);
  f("laserR", laserR);
}

void PlayerLasers::Laser() {
  // At a rate of 0 nextFire would never move past the current time, so it could not space the
  // shots; 0 switches the gun off instead.
  if (fireTestPasses(nextFire) && fireRate != 0) {
    if (laser && laserSpawnL) laserL = fireBeam(*laser, *laserSpawnL);
    if (laser && laserSpawnR) laserR = fireBeam(*laser, *laserSpawnR);
    if (flashR) flashR->play();
    if (flashL) flashL->play();
    nextFire = engine::Time::time() + fireRate;
    if (ShotSound) ShotSound->play();
  }
  follow(laserL, laserSpawnL);
  follow(laserR, laserSpawnR);
}

void LaserDecay::describe(engine::Fields& f) {
  f("fadeSpeed", fadeSpeed);
  f("color", color);
}

void LaserDecay::start() { render = gameObject().getComponent<engine::Renderer>(); }

void LaserDecay::update() {
  // Not clamped: the last step may take the alpha below 0.
  if (color.a > 0) color.a -= fadeSpeed * engine::Time::deltaTime();
  if (!render) return;
  render->material()->setColor("_TintColor", color);
  if (color.a <= 0) render->setEnabled(false);
}

void LaserSpawnOrient::update() { transform().setRotation(engine::math::euler(0, YAngle, 0)); }
