#pragma once
// Lights a standing rocket a fixed time after its unit wakes, unless the player destroys it
// first, and counts the time down on a notice of the HUD.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class RocketLaunch;
class UnitOnScreen;

class LaunchCountdown : public engine::Behaviour {
  ENGINE_COMPONENT(LaunchCountdown)

  // Seconds of game time from the wake to the launch.
  float delay = 6;
  float remaining = 0;
  bool launched = false;
  engine::Ref<RocketLaunch> rocket;
  engine::Ref<UnitOnScreen> unit;
  // The notice that counts down, by its path in the scene (a template cannot refer to it).
  std::string noticePath = "/HUDCanvas/Notifications/LaunchWarning";
  std::string countdownText = "STOP THE MISSILE! LAUNCH IN ";
  std::string launchedText = "MISSILE LAUNCHED!";

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Ref<engine::GameObject> notice_;
  int shownSeconds_ = -1;
  void show(const std::string& message);
};
