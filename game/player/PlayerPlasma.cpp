/*
 * Spawns one plasmaBall at each assigned muzzle per volley and spaces volleys through nextFire,
 * which moves on only when the fire test has passed.
 */
#include "game/player/PlayerPlasma.h"

#include "game/player/FireInput.h"

void PlayerPlasma::describe(engine::Fields& f) {
  f("active", active);
  f("plasmaBall", plasmaBall);
  f("plasmaSpawn", plasmaSpawn);
  f("fireRate", fireRate);
  f("PlasmaSound", PlasmaSound);
  f("nextFire", nextFire);
}

void PlayerPlasma::awake() {
  if (engine::Transform* flash = transform().find("Muzzles/PlasmaFlash"))
    plasmaFlash = flash->gameObject().getComponent<engine::ParticleSystem>();
}

void PlayerPlasma::Plasma() {
  if (!fireTestPasses(nextFire)) return;
  if (plasmaBall) {
    for (const auto& spawn : plasmaSpawn) {
      if (!spawn) continue;
      engine::instantiate(*plasmaBall, spawn->position(), spawn->rotation());
    }
  }
  // Flash and sound belong to the volley: they play once, however many muzzles fired.
  if (plasmaFlash) plasmaFlash->play();
  if (PlasmaSound) PlasmaSound->play();
  nextFire = engine::Time::time() + fireRate;
}
