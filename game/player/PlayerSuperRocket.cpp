/*
 * Fires the special volley on request, while update runs down the creation lock, caps the stock
 * and copies it to SpecialCounter.
 */
#include "game/player/PlayerSuperRocket.h"

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/SpecialCounter.h"

void PlayerSuperRocket::describe(engine::Fields& f) {
  f("superWeaponSpawn", superWeaponSpawn);
  f("superWeapon", superWeapon);
  f("fireRate", fireRate);
  f("delay", delay);
  f("nextFire", nextFire);
}

void PlayerSuperRocket::operations(engine::Operations<PlayerSuperRocket>& ops) {
  ops("SuperWeapon", &PlayerSuperRocket::SuperWeapon);
}

void PlayerSuperRocket::awake() {
  if (superWeaponSpawn.empty() || superWeaponSpawn.front()) return;
  if (engine::GameObject* spawner = engine::find("SuperRocketSpawner"))
    superWeaponSpawn.front() = &spawner->transform();
}

void PlayerSuperRocket::update() {
  delay -= engine::Time::deltaTime();
  // SuperWeapon tests for exactly 0, so an overshoot must be cut: 0.01 left minus a 0.02 s frame
  // gives -0.01, which would otherwise keep the weapon locked.
  if (delay <= 0) delay = 0;

  if (GameManager::specialAmount > kMaxSpecials) GameManager::specialAmount = kMaxSpecials;
  SpecialCounter::count = GameManager::specialAmount;
}

void PlayerSuperRocket::SuperWeapon() {
  if (delay != 0 || GameManager::specialAmount <= 0 || !(engine::Time::time() > nextFire)) return;
  for (const auto& point : superWeaponSpawn)
    if (point && superWeapon)
      engine::instantiate(*superWeapon, point->position(), point->rotation());
  // Interval and charge are taken once per volley, so three launch points still cost one special.
  nextFire = engine::Time::time() + fireRate;
  GameManager::specialAmount -= 1;
}
