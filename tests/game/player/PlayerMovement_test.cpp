/*
 * Steps a small world one frame at a time and compares the helicopter's pose and the controller's
 * public fields with values worked out by hand. In the first half the stick's deflection is
 * written straight into the joystick's axes, the controller turns it into a velocity, and the
 * helicopter moves by minus that velocity, so a positive stick lowers x and z. Within a frame the
 * window clamp comes first, then the move, then friction or the glide, and the expected numbers
 * depend on that order. The second half drives the four-button controller through its named
 * operations.
 */
#include "game/player/PlayerMovement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"

namespace {
using engine::vec3;
namespace math = engine::math;
// Expected displacements, angles and frame counts below are derived from this step, so they follow
// it if it changes. The loops with a fixed number of frames do not.
constexpr float kDt = 1.0f / 60;

// A camera, the joystick and a helicopter carrying only the flight controller, in a wide
// window; every test starts after the first frame.
class PlayerMovementTest : public ::testing::Test {
 protected:
  // Runs after the world member is built but before SetUp adds objects. The paused tests set the
  // time scale to zero and do not put it back, so the next test depends on this for a fresh start.
  PlayerMovementTest() { engine::ProcessState::reset(); }

  void SetUp() override {
    auto& camera = world.createObject("CameraPersp");
    camera.tag = "MainCamera";
    camera.addComponent<engine::Camera>();
    cameraObject = &camera;
    joy = &world.createObject("Joystick").addComponent<Joystick>();
    heli = &world.createObject("Heli");
    move = &heli->addComponent<PlayerMovement>();
    move->hClamp = {-100, 100};
    // The vertical bounds are offsets from the camera's z, not world positions. With the camera at
    // z 0 here they come to -100 and 100.
    move->vClamp = {-100, 100};
    frame();
  }

  // Input has to be opened before the world steps. A test that needs a pointer press spells out
  // both calls and puts the press between them.
  void frame() {
    engine::inputEvents::beginFrame();
    world.frame(kDt);
  }
  // Bypasses pointer handling. The values stay until the next call, so one call holds the stick
  // over many frames.
  void stick(float h, float v) {
    joy->m_HorizontalVirtualAxis.value = h;
    joy->m_VerticalVirtualAxis.value = v;
  }
  vec3 position() const { return heli->transform().position(); }
  engine::quat rotation() const { return heli->transform().rotation(); }

  engine::World world;
  engine::GameObject* cameraObject = nullptr;
  Joystick* joy = nullptr;
  engine::GameObject* heli = nullptr;
  PlayerMovement* move = nullptr;
};

// With the camera at z 100, vClamp {-5, 20} allows z from 95 to 120, so z 0 goes to 95 and z 400
// to 120. Height is not clamped. The stick is neutral and the velocity zero, so no move follows
// the clamp and exact equality holds.
TEST_F(PlayerMovementTest, AHelicopterOutsideTheWindowIsPutBackOnTheBound) {
  move->hClamp = {-10, 10};
  move->vClamp = {-5, 20};
  cameraObject->transform().setPosition({0, 0, 100});
  heli->transform().setPosition({50, 7, 0});
  frame();
  EXPECT_EQ(position(), vec3(10, 7, 95));

  heli->transform().setPosition({-50, 7, 400});
  frame();
  EXPECT_EQ(position(), vec3(-10, 7, 120));
}

TEST_F(PlayerMovementTest, TheStepsOwnMoveMayLeaveTheWindowForOneFrame) {
  move->hClamp = {-10, 10};
  heli->transform().setPosition({10, 0, 0});
  stick(-1, 1);  // both axes off zero: no glide replaces the velocity
  move->velocity = {-2, 0, 0};
  frame();
  // Clamped to 10 first, then moved by minus the velocity (-2 + the stick's -5/60).
  EXPECT_NEAR(position().x, 10 + 2 + 5 * kDt, 1e-5);
  // Back on the bound first, then out again by this frame's smaller displacement.
  frame();
  // Friction halves the velocity after the first move, from 2.0833 to 1.0417, and the stick adds
  // 0.0833 again. The second frame therefore ends at 11.125, measured from the bound and not from
  // 12.0833.
  EXPECT_NEAR(position().x, 10 + (2 + 5 * kDt) * 0.5f + 5 * kDt, 1e-4);
}

// The displacement follows d = d * friction + speed * dt: 0.0833, 0.125, 0.1458 and so on toward
// 1/6. Sixty halvings leave no measurable gap, and the ten units or so travelled stay well inside
// the window.
TEST_F(PlayerMovementTest, FullDeflectionSettlesAtSpeedTimesFrameTimeOverOneMinusFriction) {
  stick(1, 1);
  vec3 before = position();
  for (int n = 0; n < 60; ++n) {
    before = position();
    frame();
  }
  const float expected = move->speed * kDt / (1 - move->friction);  // 1/6 per frame
  EXPECT_NEAR(before.x - position().x, expected, 1e-5);
  EXPECT_NEAR(before.z - position().z, expected, 1e-5);
  EXPECT_EQ(position().y, 0);
}

// Scaled frame time is zero, so the held stick adds nothing, yet the move and the friction do not
// use frame time. The velocity moves the helicopter by 0.6, is halved, moves it by 0.3, and is
// left at 0.15.
TEST_F(PlayerMovementTest, WhilePausedTheVelocityStillMovesAndShrinksOncePerFrame) {
  stick(1, 1);
  move->velocity = {0.6f, 0, 0};
  engine::Time::setTimeScale(0);
  const float x0 = position().x;
  frame();
  EXPECT_NEAR(position().x, x0 - 0.6f, 1e-6);
  frame();
  EXPECT_NEAR(position().x, x0 - 0.9f, 1e-6);
  EXPECT_NEAR(move->velocity.x, 0.15f, 1e-6);
}

TEST_F(PlayerMovementTest, TheGlideShrinksByTheRealFrameTimeEvenWhilePaused) {
  stick(0, 0);
  move->stopVelocity = {0.3f, 0, 0.4f};  // length 0.5, captured while a finger was down
  engine::Time::setTimeScale(0);
  float length = 0.5f;
  // The glide is written into the velocity after the move, so a shrunken value shows in the
  // position one frame later. The first pass therefore moves by the old velocity, not by 0.5.
  vec3 moving = move->velocity;  // what this frame moves by: the previous frame's glide
  int frames = 0;
  // Until it counts as zero (a squared length below 1e-10 is left alone).
  while (glm::dot(move->stopVelocity, move->stopVelocity) >= 1e-10f && frames < 100) {
    const vec3 p = position();
    frame();
    ++frames;
    EXPECT_NEAR(math::distance(p, position()), math::magnitude(moving), 1e-5);
    moving = move->velocity;
    EXPECT_EQ(move->velocity, move->stopVelocity);
    length = std::max(length - kDt, 0.0f);
    EXPECT_NEAR(math::magnitude(move->stopVelocity), length, 1e-5);
    // Same direction all the way.
    if (length > 1e-3f) {
      // The ratio 0.3 / 0.4 is checked while the vector is long enough for the division to be
      // meaningful; near zero, rounding would dominate it.
      EXPECT_NEAR(move->stopVelocity.x / move->stopVelocity.z, 0.75f, 1e-4);
    }
  }
  // A length of 0.5 shrinking by 1/60 per frame takes 30 frames. The tolerance of one allows for a
  // rounding remainder that needs another frame.
  EXPECT_NEAR(frames, 30, 1);
  // Once it counts as zero it is no longer touched.
  const vec3 rest = move->stopVelocity;
  frame();
  EXPECT_EQ(move->stopVelocity, rest);
}

TEST_F(PlayerMovementTest, APressedPointerCapturesTheVelocityForTheGlide) {
  stick(1, 1);
  engine::inputEvents::beginFrame();
  engine::inputEvents::pointerDown(0, {10, 10});
  world.frame(kDt);
  EXPECT_NE(move->stopVelocity, vec3(0));
  // The captured value equals the velocity as it stands after the frame's friction. Both axes are
  // off zero, so no glide overwrites it.
  EXPECT_EQ(move->stopVelocity, move->velocity);
}

// Full roll is 25 degrees, so half deflection aims at 12.5. A vertical axis at zero is enough to
// start levelling even though the roll is held, so tilt and levelling both act in one frame.
TEST_F(PlayerMovementTest, HalfRollWithNoPitchIsLevelledInTheSameFrame) {
  stick(0.5f, 0);
  frame();
  const float t = move->angleRotationSpeed * kDt;
  // Tilted toward 12.5 degrees by t, then back toward level by t.
  EXPECT_NEAR(math::angle(rotation(), math::kIdentity), 12.5f * t * (1 - t), 0.02f);
  EXPECT_TRUE(move->isBack);
}

// With both axes off zero the levelling stays out of the way and the tilt converges on its target.
// At about 1/6 unit per frame, 300 frames cover some 50 units, which keeps clear of the bounds.
TEST_F(PlayerMovementTest, AHeldStickTiltsTowardPitchAndRoll) {
  stick(1, 1);
  for (int n = 0; n < 300; ++n) frame();
  EXPECT_LT(math::angle(rotation(), math::euler(-15, 0, 25)), 0.01f);
  EXPECT_FALSE(move->isBack);
}

// Interpolation alone would only approach level. The snap is what allows an exact comparison with
// the identity rotation here.
TEST_F(PlayerMovementTest, LevellingSnapsExactlyLevelBelowHalfADegree) {
  heli->transform().setRotation(math::euler(0, 0, 0.4f));
  stick(0, 0);
  frame();
  EXPECT_EQ(rotation(), math::kIdentity);
}

TEST_F(PlayerMovementTest, AFallingWreckIsClampedButNeitherTiltsNorLevels) {
  auto& body = heli->addComponent<Heli>();
  // Gives the new component a living frame before it is marked dead.
  frame();
  body.dead = true;
  heli->transform().setRotation(math::euler(0, 0, 30));
  move->hClamp = {-10, 10};
  heli->transform().setPosition({40, 0, 0});
  stick(1, 1);
  frame();
  // The clamp puts x at 10 and the step's own move then lowers it, so the result is strictly below
  // the bound and not equal to it.
  EXPECT_LT(position().x, 10);
  // Only the wreck's own spin about its up axis turns it.
  EXPECT_LT(math::angle(rotation(), math::euler(0, 0, 30)), 0.1f);
}

// isLanding is still false here, so neither the held stick nor the leftover velocity gets through
// to the position.
TEST_F(PlayerMovementTest, InactiveAndNotLandingFreezesTheHelicopter) {
  move->active = false;
  move->velocity = {1, 1, 1};
  stick(1, 1);
  const vec3 p = position();
  frame();
  EXPECT_EQ(position(), p);
}

// Landing clears active by itself and runs three things side by side: speed drops by 0.5 per
// frame, the spin grows by 0.5 * dt per frame, and the helicopter glides to the pad at 5 units per
// second.
TEST_F(PlayerMovementTest, LandingSpinsUpAndGlidesOntoTheHelipad) {
  auto& pad = world.createObject("Helipad");
  pad.transform().setPosition({0, 0, 100});
  move->joyReset = true;
  move->isLanding = true;
  move->finish = &pad.transform();
  frame();
  EXPECT_FALSE(move->active);
  EXPECT_EQ(move->speed, 4.5f);
  EXPECT_NEAR(move->landingRotSpeed, 0.5f * kDt, 1e-7);
  EXPECT_NEAR(position().z, 5 * kDt, 1e-5);

  // Brings the total to 61 frames. Sixty steps of 0.5/60 add up to 0.5, and the extra one covers
  // rounding that could leave the sum just short.
  for (int n = 1; n < 61; ++n) frame();
  EXPECT_GE(move->landingRotSpeed, 0.5f);
  const float reached = move->landingRotSpeed;
  for (int n = 0; n < 30; ++n) frame();
  EXPECT_EQ(move->landingRotSpeed, reached);
  // Growth stops once the spin has reached 0.5, so it can overshoot by less than one step.
  EXPECT_LT(move->landingRotSpeed, 0.5f + 0.5f * kDt);
  EXPECT_EQ(move->speed, 0);
  // Spinning about the vertical axis only.
  EXPECT_EQ(rotation().x, 0);
  EXPECT_EQ(rotation().z, 0);
  // The glide's rate does not come from speed, which is down to zero after ten frames: the
  // distance still grows evenly over all 91 frames, to about 7.58.
  EXPECT_NEAR(position().z, 91 * 5 * kDt, 1e-3);
}

// A height of exactly -20 already takes this branch. The spin and the run-down of speed are
// skipped, so speed keeps its starting 5.
TEST_F(PlayerMovementTest, BelowTwentyUnitsDownTheLandingOnlyStopsTheVelocity) {
  heli->transform().setPosition({0, -20, 0});
  move->isLanding = true;
  move->active = false;
  move->velocity = {1, 0, 0};
  frame();
  EXPECT_EQ(move->velocity, vec3(0));
  EXPECT_EQ(move->landingRotSpeed, 0);
  EXPECT_EQ(move->speed, 5);
}

// The subtraction happens while speed is above zero, without looking ahead: 0.7, 0.2, -0.3. The
// next frame finds it below zero and sets it to 0.
TEST_F(PlayerMovementTest, SpeedRunsDownByHalfPerFrameAndMayEndOneStepBelowZero) {
  move->isLanding = true;
  move->active = false;
  move->speed = 0.7f;
  frame();
  EXPECT_NEAR(move->speed, 0.2f, 1e-6);
  frame();
  EXPECT_NEAR(move->speed, -0.3f, 1e-6);
  frame();
  EXPECT_EQ(move->speed, 0);
}

}  // namespace

namespace {
// The older four-button controller: held buttons move and tilt, and it levels out otherwise.
class PlayerMovement1Test : public ::testing::Test {
 protected:
  PlayerMovement1Test() { engine::ProcessState::reset(); }
  void SetUp() override {
    heli = &world.createObject("Heli");
    move = &heli->addComponent<PlayerMovement1>();
    world.frame(kDt);
  }
  // Looks the operation up by name in the type's table and runs it with no arguments. A failed
  // ASSERT_NE returns from this helper alone, so the calling test would carry on.
  void call(const char* op) {
    const engine::Operation* o = move->type().operation(op);
    ASSERT_NE(o, nullptr) << op;
    (*o)(*move, engine::Json::array());
  }
  engine::World world;
  engine::GameObject* heli = nullptr;
  PlayerMovement1* move = nullptr;
};

TEST_F(PlayerMovement1Test, TheFourButtonsMoveAndTiltWhileHeld) {
  call("Right");
  world.frame(kDt);
  EXPECT_LT(heli->transform().position().x, 0);  // minus the velocity
  EXPECT_GT(math::angle(heli->transform().rotation(), math::kIdentity), 0.1f);
  call("RightStop");
  call("Up");
  const float z = heli->transform().position().z;
  world.frame(kDt);
  EXPECT_LT(heli->transform().position().z, z);
  call("UpStop");
  // Taken after the release and before another frame, so the exact comparison below shows that no
  // leftover velocity is applied, unlike the glide of the stick controller.
  const vec3 p = heli->transform().position();
  for (int n = 0; n < 120; ++n) world.frame(kDt);
  // No button held: it does not move at all, and it comes back to level.
  EXPECT_EQ(heli->transform().position(), p);
  EXPECT_EQ(heli->transform().rotation(), math::kIdentity);
  EXPECT_FALSE(move->isBack);
}

// No frame runs between a call and its check, so the flag must change inside the operation. The
// order of rows matters: each Stop row follows the row that set its flag, so clearing it is a real
// change.
TEST_F(PlayerMovement1Test, EveryOperationSetsOrClearsItsButton) {
  for (auto [op, flag, on] : {std::tuple{"Left", &PlayerMovement1::left, true},
                              std::tuple{"LeftStop", &PlayerMovement1::left, false},
                              std::tuple{"Down", &PlayerMovement1::down, true},
                              std::tuple{"DownStop", &PlayerMovement1::down, false},
                              std::tuple{"Up", &PlayerMovement1::up, true},
                              std::tuple{"Right", &PlayerMovement1::right, true}}) {
    call(op);
    EXPECT_EQ(move->*flag, on) << op;
  }
}
}  // namespace
