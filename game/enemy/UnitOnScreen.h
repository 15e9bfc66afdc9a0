#pragma once
// An enemy unit's activation state. A unit sleeps, its moving and firing parts off and its tag
// "Untagged", until it meets a volume tagged "Activate"; it wakes 0.1 s later with the tag
// "Enemy". A volume tagged "Destroy" removes it unpaid. Waking the unit named "BOSS" raises
// the boss warning once.
#include <cstdint>
#include <string>

#include "engine/core/World.h"

class Turret;
class Turret2;
class LinearMove;
class FlyingEnemyMovement;
class Drone;

class UnitOnScreen : public engine::Behaviour {
  ENGINE_COMPONENT(UnitOnScreen)

  static constexpr float kWakeDelay = 0.1f;

  // Health ran out; the unit is falling or dying. Nothing clears it.
  bool isDead = false;
  // Awake: between an activation and a removal contact.
  bool visible = false;

  void describe(engine::Fields& f) override;

  void start() override;
  void lateUpdate() override;
  void onGui() override;
  void onTriggerEnter(engine::Collider& other) override;

  // After timer seconds of game time: every part still there on (val) or off, then the tag,
  // unless the unit is a drone, which keeps "Drone".
  engine::Routine ComponentsToggle(float timer, bool val, std::string tag);

 private:
  void Toggle(bool val, const std::string& tag);

  engine::Ref<Turret> turret;
  engine::Ref<Turret2> turret2;
  engine::Ref<engine::GameObject> tr;
  engine::Ref<LinearMove> linmov;
  engine::Ref<FlyingEnemyMovement> fem;
  engine::Ref<Drone> drone;
  bool notified = false;
  bool switchOffDue_ = false;
};
