/*
 * Fires a level volley from the listed muzzles whenever fireTestPasses accepts nextFire, and stops
 * the shell casings on release.
 */
#include "game/player/PlayerBullets.h"

#include "game/player/FireInput.h"

void PlayerBullets::describe(engine::Fields& f) {
  f("shot", shot);
  f("shotSpawn", shotSpawn);
  f("MuzzleFlashes", MuzzleFlashes);
  f("fireRate", fireRate);
  f("ShotSound", ShotSound);
  f("nextFire", nextFire);
}

// Keeping only w and y and rescaling leaves the yaw: yaw 90 with pitch 60 has w and y both near
// 0.61, which normalise to 0.71 each, a plain 90 degree turn.
engine::quat PlayerBullets::LevelHeading(const engine::quat& muzzle) {
  return glm::normalize(engine::quat(muzzle.w, 0, muzzle.y, 0));
}

void PlayerBullets::GunShoot() {
  if (!fireTestPasses(nextFire)) return;
  if (shot) {
    for (const auto& spawn : shotSpawn) {
      if (!spawn) continue;
      engine::instantiate(*shot, spawn->position(), LevelHeading(spawn->rotation()));
    }
  }
  for (const auto& flash : MuzzleFlashes)
    if (flash) flash->play();
  if (ShotSound) ShotSound->play();
  // Counted from now, so a late frame delays later volleys instead of bunching them.
  nextFire = engine::Time::time() + fireRate;
}

void StopShells::awake() {
  shells = gameObject().getComponent<engine::ParticleSystem>();
  // Runs wherever it sits, even where the template leaves it switched off.
  setEnabled(true);
}

void StopShells::update() {
  if (engine::Input::getButtonUp("Fire1") || engine::Input::getAxis("Fire1") == 0)
    if (shells) shells->stop();
}
