#pragma once
// A rocket that, once lit, speeds along its own forward axis without limit and fails the
// mission when it reaches a volume tagged "BossFight".
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

class ExplodeShake;
class GameOverManager;

class RocketLaunch : public engine::Behaviour {
  ENGINE_COMPONENT(RocketLaunch)

  // Units per second; grows by kAcceleration every second of game time.
  float RocketSpeed = 0;
  static constexpr float kAcceleration = 100;

  engine::Ref<ExplodeShake> explodeShake;
  engine::Ref<GameOverManager> GameOver;
  // The helicopter's rotor sound, silenced when the mission fails.
  engine::Ref<engine::AudioSource> chopper;
  engine::Ref<engine::Transform> smokeSpeed;

  void describe(engine::Fields& f) override;
  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void findParts();
};
