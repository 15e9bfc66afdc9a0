#pragma once
// Spins a piece about its own axes at a fixed rate, spooling up over spoolUpTime while running
// and down again when not. Decoration (rotors, radar dishes) and the barrel assembly of a
// rotary gun, whose accumulated turn SpoolFiring turns into shots.
#include "engine/core/World.h"

class Rotate : public engine::Behaviour {
  ENGINE_COMPONENT(Rotate)

  // Spool timer, kept within 0 .. spoolUpTime.
  float currentTime = 0;
  // Degrees per second about the own x, y and z axes, this frame.
  engine::vec3 currentRotationSpeed{0};
  engine::vec3 LocalRotationSpeed{0};
  // Running sum of (x + y + z of the current rate) x frame time, in degrees.
  float totalRotation = 0;
  bool running = false;
  float spoolUpTime = 1;
  // Start at full rate.
  bool prewarm = false;

  void describe(engine::Fields& f) override;
  void start() override { currentTime = prewarm ? spoolUpTime : 0; }
  void update() override;
};
