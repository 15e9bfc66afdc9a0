#pragma once
// The twin laser gun, and the two small components that serve its beams: a muzzle held at a
// fixed world heading, and a beam that fades out.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

class PlayerLasers : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerLasers)

  bool active = false;
  engine::Ref<engine::GameObject> laser;
  engine::Ref<engine::Transform> laserSpawnL;
  engine::Ref<engine::Transform> laserSpawnR;
  // 0 means the lasers never fire.
  float fireRate = 0;
  engine::Ref<engine::AudioSource> ShotSound;
  engine::Ref<engine::ParticleSystem> flashR;
  engine::Ref<engine::ParticleSystem> flashL;

  void describe(engine::Fields& f) override;
  void update() override {
    if (active) Laser();
  }
  void Laser();

 private:
  float nextFire = 0;
  // Only the latest pair follows the muzzles; older beams stay where they were left.
  engine::Ref<engine::GameObject> laserL;
  engine::Ref<engine::GameObject> laserR;
};

// Fades a fired beam by lowering its colour's alpha; the beam's own template ends it.
class LaserDecay : public engine::Behaviour {
  ENGINE_COMPONENT(LaserDecay)

  float fadeSpeed = 0;
  engine::Color color;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Renderer> render;
};

// Holds a laser muzzle at a fixed world heading, whatever the helicopter does.
class LaserSpawnOrient : public engine::Behaviour {
  ENGINE_COMPONENT(LaserSpawnOrient)

  float YAngle = 0;

  void describe(engine::Fields& f) override { f("YAngle", YAngle); }
  void update() override;
};
