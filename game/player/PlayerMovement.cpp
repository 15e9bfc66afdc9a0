/*
 * Turns stick or button input into a per-frame displacement and a lean, and brings the helicopter
 * down at the end. Both controllers add input to velocity, subtract velocity from the position and
 * damp it with friction. PlayerMovement::update clamps, moves, tilts, glides and levels in that
 * order, and reaches Landing only after levelling or when active is off. Landing clears active
 * once the helicopter is exactly level, and from then on update only lands.
 */
#include "game/player/PlayerMovement.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"

namespace {
using engine::vec3;
namespace math = engine::math;

bool heliDead() { return Heli::i && Heli::i->dead; }

vec3 mainCameraPosition() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->transform().position() : vec3(0);
}
}  // namespace

void PlayerMovement::describe(engine::Fields& f) {
  f("vClamp", vClamp);
  f("hClamp", hClamp);
  f("speed", speed);
  f("friction", friction);
  f("pitchAngle", pitchAngle);
  f("rollAngle", rollAngle);
  f("angleRotationSpeed", angleRotationSpeed);
  f("active", active);
  f("joyReset", joyReset);
  f("isLanding", isLanding);
  f("stopVelocity", stopVelocity);
  f("landingRotSpeed", landingRotSpeed);
  f("isBack", isBack);
  f("velocity", velocity);
  f("finish", finish);
}

void PlayerMovement::update() {
  if (active) {
    engine::Transform& t = transform();
    const float dt = engine::Time::deltaTime();
    Joystick* joy = Joystick::i.get();
    const float h = joy ? joy->m_HorizontalVirtualAxis.value : 0;
    const float v = joy ? joy->m_VerticalVirtualAxis.value : 0;

    // The window is applied to where the step starts, so this step's own move may overshoot
    // by one frame's displacement; the next frame takes it back.
    vec3 p = t.position();
    const float camZ = mainCameraPosition().z;
    if (p.x < hClamp.x)
      p.x = hClamp.x;
    else if (p.x > hClamp.y)
      p.x = hClamp.y;
    // With the camera at z 100 and vClamp (-10, 20), a start at z 85 is moved to 90 and one at 130
    // to 120.
    if (p.z < camZ + vClamp.x)
      p.z = camZ + vClamp.x;
    else if (p.z > camZ + vClamp.y)
      p.z = camZ + vClamp.y;
    t.setPosition(p);

    velocity.x += h * speed * dt;
    velocity.z += v * speed * dt;
    // velocity is a displacement per frame, so it is not scaled by dt again. At speed 5, dt 0.02,
    // h at 1 and v not 0, each frame adds 0.1, and with friction 0.5 the step settles at 0.2.
    t.setPosition(t.position() - velocity);
    velocity *= friction;

    if (!heliDead() && !joyReset) {
      isBack = false;
      const engine::quat tilt = math::euler(-pitchAngle * v, 0, rollAngle * h);
      t.setRotation(math::slerp(t.rotation(), tilt, angleRotationSpeed * dt));
    }

    if (engine::Input::primaryPointerHeld()) stopVelocity = velocity;

    // One axis at exactly 0 is enough to enter the glide. Setting isBack after the tilt step
    // cleared it lets the levelling below run in the same frame.
    if (!joy || !joy->enabled() || h == 0 || v == 0 || joyReset) {
      isBack = true;
      const float squared = stopVelocity.x * stopVelocity.x + stopVelocity.y * stopVelocity.y +
                            stopVelocity.z * stopVelocity.z;
      // The glide runs on real time, so it also winds down while the game is paused.
      if (squared >= 1e-10f)
        stopVelocity = math::moveTowards(stopVelocity, vec3(0), engine::Time::unscaledDeltaTime());
      // Replaces the friction-damped value, so the glide loses a fixed length per second: 0.1
      // becomes 0.08 after a 0.02 s frame.
      velocity = stopVelocity;
    }

    // While the stick tilts the helicopter, or while it falls, the landing waits.
    if (!isBack || heliDead()) return;
    t.setRotation(math::slerp(t.rotation(), math::kIdentity, angleRotationSpeed * dt));
    // The slerp only approaches level, while Landing waits for exact zeros, so the last bit is
    // snapped.
    if (math::angle(t.rotation(), math::kIdentity) < 0.5f) t.setRotation(math::kIdentity);
  }
  Landing();
}

void PlayerMovement::Landing() {
  if (!isLanding) return;
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();
  velocity = vec3(0);
  if (t.position().y <= -20) return;
  // Drops per frame, whatever the frame time: 5 reaches 0 in ten frames, and 0.3 goes to -0.2 and
  // then to 0.
  if (speed > 0)
    speed -= 0.5f;
  else
    speed = 0;
  const engine::quat r = t.rotation();
  // Only the exact snap of the levelling step counts as level; the spin about the vertical
  // axis keeps x and z at exactly 0.
  if (r.x == 0 && r.z == 0) {
    // From the next frame update skips the levelling, which would otherwise pull the spin back to
    // identity.
    active = false;
    if (landingRotSpeed < 0.5f) landingRotSpeed += 0.5f * dt;
    t.rotate(vec3(0, landingRotSpeed, 0), engine::Space::Self);
  }
  if (finish) t.setPosition(math::moveTowards(t.position(), finish->position(), 5 * dt));
}

void PlayerMovement1::describe(engine::Fields& f) {
  f("speed", speed);
  f("friction", friction);
  f("pitchAngle", pitchAngle);
  f("rollAngle", rollAngle);
  f("angleRotationSpeed", angleRotationSpeed);
  f("active", active);
  f("left", left);
  f("right", right);
  f("up", up);
  f("down", down);
  f("isBack", isBack);
  f("velocity", velocity);
  f("clamp", clamp);
}

void PlayerMovement1::operations(engine::Operations<PlayerMovement1>& ops) {
  ops("Right", &PlayerMovement1::Right);
  ops("Left", &PlayerMovement1::Left);
  ops("Up", &PlayerMovement1::Up);
  ops("Down", &PlayerMovement1::Down);
  ops("RightStop", &PlayerMovement1::RightStop);
  ops("LeftStop", &PlayerMovement1::LeftStop);
  ops("UpStop", &PlayerMovement1::UpStop);
  ops("DownStop", &PlayerMovement1::DownStop);
}

void PlayerMovement1::start() {
  if (engine::GameObject* border = engine::find("CameraBorder"))
    clamp = border->getComponent<engine::Camera>();
}

// One full step for one direction, run once per held button. With right and up held, speed 15, dt
// 0.02 and friction 0.5, the first call moves x by 0.3 and the second by the remaining 0.15. With
// no button held nothing moves, and velocity keeps its remainder for the next press.
void PlayerMovement1::Press(float dx, float dz, const engine::quat& tilt) {
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();
  velocity.x += dx * speed * dt;
  velocity.z += dz * speed * dt;
  t.setPosition(t.position() - velocity);
  velocity *= friction;
  isBack = false;
  t.setRotation(math::slerp(t.rotation(), tilt, angleRotationSpeed * dt));
}

void PlayerMovement1::update() {
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();
  if (active) {
    if (clamp) {
      vec3 viewport = clamp->worldToViewportPoint(t.position());
      viewport.x = math::clamp(viewport.x, 0.1f, 0.9f);
      viewport.y = math::clamp(viewport.y, 0.1f, 0.9f);
      t.setPosition(clamp->viewportToWorldPoint(viewport));
    }
    t.translate(vec3(0, 0.0002f, 0), engine::Space::Self);
  }
  if (right) Press(1, 0, math::euler(0, 0, rollAngle));
  if (left) Press(-1, 0, math::euler(0, 0, -rollAngle));
  if (up) Press(0, 1, math::euler(-pitchAngle, 0, 0));
  if (down) Press(0, -1, math::euler(pitchAngle, 0, 0));

  // Unless all four buttons are held, levelling also runs in frames where a press has just tilted
  // the helicopter. At rate 5 and dt 0.02 the tilt takes 0.1 of the way and the levelling 0.11
  // back, so a held roll of 45 settles near 20.
  if (!right || !left || !up || !down)
    isBack = true;
  else if (!isBack && active)
    return;
  t.setRotation(math::slerp(t.rotation(), math::kIdentity, (angleRotationSpeed + 0.5f) * dt));
  if (math::angle(t.rotation(), math::kIdentity) < 0.5f) {
    t.setRotation(math::kIdentity);
    isBack = false;
  }
}
