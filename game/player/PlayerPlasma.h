#pragma once
// The plasma gun: while fire is held, one plasma shot from every muzzle per volley, aimed with
// the muzzle's full rotation.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

class PlayerPlasma : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerPlasma)

  bool active = false;
  engine::Ref<engine::GameObject> plasmaBall;
  std::vector<engine::Ref<engine::Transform>> plasmaSpawn;
  float fireRate = 0;
  engine::Ref<engine::AudioSource> PlasmaSound;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override {
    if (active) Plasma();
  }
  void Plasma();

 private:
  float nextFire = 0;
  engine::Ref<engine::ParticleSystem> plasmaFlash;
};
