#pragma once
// The main gun: while fire is held, one bullet from every muzzle per volley, level however the
// helicopter tilts, with muzzle flashes and shell casings.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

class PlayerBullets : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerBullets)

  engine::Ref<engine::GameObject> shot;
  std::vector<engine::Ref<engine::Transform>> shotSpawn;
  std::vector<engine::Ref<engine::ParticleSystem>> MuzzleFlashes;
  float fireRate = 0;
  engine::Ref<engine::AudioSource> ShotSound;

  void describe(engine::Fields& f) override;
  void update() override { GunShoot(); }
  void GunShoot();

  // The muzzle's heading without pitch or roll: its twist about the vertical axis.
  static engine::quat LevelHeading(const engine::quat& muzzle);

 private:
  float nextFire = 0;
};

// Stops the shell-casing effect on its own object once fire is let go.
class StopShells : public engine::Behaviour {
  ENGINE_COMPONENT(StopShells)

  void awake() override;
  void update() override;

 private:
  engine::Ref<engine::ParticleSystem> shells;
};
