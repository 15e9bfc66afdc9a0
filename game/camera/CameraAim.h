#pragma once
// The aim point of the level rig: the touch joystick pushes it around inside a band of world
// x, the way the helicopter moves for the same stick input, and the follower trails it.
#include "engine/core/World.h"

class Joystick;

class CameraAim : public engine::Behaviour {
  ENGINE_COMPONENT(CameraAim)

  // Applied to the velocity once per frame, whatever the frame time.
  float friction = 0.2f;
  // Gain of the horizontal axis; follows the helicopter's flight speed when one exists at start.
  float speed = 6;
  // Gain of the vertical axis.
  float vSpeed = 0;
  // Scales the vertical term while the stick points up.
  float forwardMultiplier = 1;
  // Divides the vertical term while the stick points down or rests.
  float backwardDivizor = 3;
  // Half-width of the band of world x the point is held in.
  float clampDistX = 10;
  // Subtracted from the position every frame; y stays 0.
  engine::vec3 velocity{0};
  engine::Ref<Joystick> joy;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
};
