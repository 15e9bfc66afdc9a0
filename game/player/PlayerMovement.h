#pragma once
// The helicopter's flight controller: flies from the touch joystick inside a window that
// travels with the camera, tilts toward the stick, glides to a stop and levels out when the
// stick is let go, and carries the helicopter onto the helipad at the end of a level. Other
// code steers it only through joyReset, isLanding, finish, speed, velocity and active.
#include "engine/core/World.h"

namespace engine {
class Camera;
}

class PlayerMovement : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerMovement)

  // World z range relative to the camera's z (x lower, y upper bound).
  engine::vec2 vClamp{0};
  // Absolute world x range.
  engine::vec2 hClamp{0};
  float speed = 5;
  // Applied once per frame, whatever the frame rate.
  float friction = 0.5f;
  float pitchAngle = 15;
  float rollAngle = 25;
  float angleRotationSpeed = 5;
  bool active = true;
  bool joyReset = false;
  bool isLanding = false;
  engine::vec3 stopVelocity{0};
  float landingRotSpeed = 0;
  bool isBack = false;
  // Subtracted from the position once per frame.
  engine::vec3 velocity{0};
  engine::Ref<engine::Transform> finish;

  void describe(engine::Fields& f) override;
  void update() override;

 private:
  void Landing();
};

// The older controller driven by four held buttons; scene data binds its operations.
class PlayerMovement1 : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerMovement1)

  float speed = 15;
  float friction = 0.5f;
  float pitchAngle = 23;
  float rollAngle = 45;
  float angleRotationSpeed = 5;
  bool active = false;
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
  bool isBack = false;
  engine::vec3 velocity{0};
  // The camera of the object "CameraBorder", taken before the first frame.
  engine::Ref<engine::Camera> clamp;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PlayerMovement1>& ops);
  void start() override;
  void update() override;

  void Right() { right = true; }
  void Left() { left = true; }
  void Up() { up = true; }
  void Down() { down = true; }
  void RightStop() { right = false; }
  void LeftStop() { left = false; }
  void UpStop() { up = false; }
  void DownStop() { down = false; }

 private:
  void Press(float dx, float dz, const engine::quat& tilt);
};
