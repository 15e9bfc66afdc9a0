#pragma once
// Spins a piece about its own axes at a fixed rate, spooling up and down (rotors, radar
// dishes, rotary barrels). A stand-in until the turret parts arrive with the enemy work.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

class Rotate : public engine::Behaviour {
  ENGINE_COMPONENT(Rotate)

  float currentTime = 0;
  engine::vec3 currentRotationSpeed{0};
  engine::vec3 LocalRotationSpeed{0};
  float totalRotation = 0;
  bool running = false;
  float spoolUpTime = 1;
  bool prewarm = false;

  void describe(engine::Fields& f) override {
    f("currentTime", currentTime);
    f("currentRotationSpeed", currentRotationSpeed);
    f("LocalRotationSpeed", LocalRotationSpeed);
    f("totalRotation", totalRotation);
    f("running", running);
    f("spoolUpTime", spoolUpTime);
    f("prewarm", prewarm);
  }
  void start() override { currentTime = prewarm ? spoolUpTime : 0; }
  void update() override {
    const float dt = engine::Time::deltaTime();
    currentTime =
        running ? std::min(currentTime + dt, spoolUpTime) : std::max(currentTime - dt, 0.0f);
    currentRotationSpeed =
        spoolUpTime == 0 ? LocalRotationSpeed
                         : LocalRotationSpeed * std::clamp(currentTime / spoolUpTime, 0.0f, 1.0f);
    totalRotation +=
        (currentRotationSpeed.x + currentRotationSpeed.y + currentRotationSpeed.z) * dt;
    transform().rotate(currentRotationSpeed * dt, engine::Space::Self);
  }
};
