#pragma once
// A rocket that belongs to a boss. Once its boss is awake it waits out its start delay (which
// only counts while the player's helicopter lives), glides to its launch point turning toward
// the helicopter, then fires straight ahead at 100 units per second and ends 3 seconds later.
// What it does to the helicopter is up to its tag and damage component.
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Validator.h"

class UnitOnScreen;

class BossRocket : public engine::Behaviour {
  ENGINE_COMPONENT(BossRocket)

  // Units per second once launched, and the seconds it flies.
  static constexpr float kFlightSpeed = 100;
  static constexpr float kFlightTime = 3;
  // Closer than this to its launch point, it fires.
  static constexpr float kLaunchDistance = 0.5f;

  // The boss's unit state: the rocket acts only while that unit is awake.
  engine::Ref<UnitOnScreen> mainVehicle;
  // The launch point.
  engine::Ref<engine::Transform> aim;
  float startDelay = 0;
  bool hasLaunched = false;

  void describe(engine::Fields& f) override;
  void update() override;

  // The data rule: the first child carries the look that shows at launch.
  static std::optional<std::string> CheckData(engine::Component& c,
                                              const engine::Validator::Surroundings&);

 private:
  bool endRequested_ = false;
};
