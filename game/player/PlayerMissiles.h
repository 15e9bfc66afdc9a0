#pragma once
// The helicopter's missile launcher. While firing is requested it launches homing missiles
// alternately from its right and left launch points on a timer that swings between 1 and 0,
// each missile costing one from GameManager::missilesAmount.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

class PlayerMissiles : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerMissiles)

  // The launcher holds no more than this many missiles at the end of its frame.
  static constexpr int kMaxMissiles = 50;

  engine::Ref<engine::GameObject> missile;
  engine::Ref<engine::GameObject> fire;
  engine::Ref<engine::Transform> spawnR;
  engine::Ref<engine::Transform> spawnL;
  // Timer units per second; the timer runs between 0 and 1.
  float fireRate = 0;
  engine::Ref<engine::AudioSource> ShotSound;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PlayerMissiles>& ops);

  void update() override;

  // Requests firing (the missile button holds it) or stops it.
  void Active(bool val) { active = val; }

  float launchTimer() const { return time; }
  bool firing() const { return active; }

 private:
  void launch(const engine::Ref<engine::Transform>& point, bool right);

  float time = 1;
  bool active = false;
  bool rightLaunched = false;
};
