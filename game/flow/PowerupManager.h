#pragma once
// A pickup: rises out of a destroyed enemy (or stands in the level), spins, bobs, and gives
// the live helicopter one bonus when it flies into it; the level-end pickup ends the level.
#include <string>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/PowerupType.h"

class HitFlash;
class PlayerMovement;
class ToggleShooting;

class PowerupManager : public engine::Behaviour {
  ENGINE_COMPONENT(PowerupManager)

  // The bonus ("type" is the component's own type in scene files and in code).
  PowerupType powerupType = PowerupType::none;
  // Seconds until the pickup destroys itself, counted from its first frame with a helicopter.
  float lifetime = 120;
  // Bob height in units, and the time of one way up or down in seconds.
  float hopSpeed = 0;
  // Rising speed while below height 0.
  float liftSpeed = 15;
  int addMissiles = 20;
  int addAirstrike = 1;
  int addSheild = 1;
  // Degrees per second about the pickup's own axes.
  engine::vec3 rotSpeed{0, -150, 0};
  engine::Ref<engine::ParticleSystem> particles;
  bool apQuit = false;
  engine::Ref<HitFlash> hitFlash;
  engine::Ref<PlayerMovement> pmov;
  engine::Ref<ToggleShooting> ts;

  void describe(engine::Fields& f) override;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onApplicationQuit() override { apQuit = true; }
  void onDestroy() override;

 private:
  // Takes the live helicopter's parts and schedules the timed end; false without one.
  bool takeHelicopter();
  // Tests, acts and colours the flash; true when the pickup was taken.
  bool give();
  void endLevel();
};
