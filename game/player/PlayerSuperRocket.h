#pragma once
// The helicopter's special weapon: one volley per press from every launch point, costing one
// from GameManager::specialAmount, locked for a short time after the helicopter is created.
#include <vector>

#include "engine/core/World.h"

class PlayerSuperRocket : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSuperRocket)

  static constexpr int kMaxSpecials = 2;

  // The first slot, when empty, is filled with the scene's "SuperRocketSpawner".
  std::vector<engine::Ref<engine::Transform>> superWeaponSpawn{engine::Ref<engine::Transform>()};
  engine::Ref<engine::GameObject> superWeapon;
  // Least seconds between two specials.
  float fireRate = 0;
  // Lock after creation, in seconds of frame time while enabled.
  float delay = 0.5f;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PlayerSuperRocket>& ops);

  void awake() override;
  void update() override;

  // Fires one volley when the lock, the count and the interval allow it; otherwise nothing.
  void SuperWeapon();

 private:
  float nextFire = 0;
};
