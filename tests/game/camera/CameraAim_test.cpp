// The aim point under the stick: gains, band clamp, friction and the frozen states.
#include "game/camera/CameraAim.h"

#include <gtest/gtest.h>

#include "game/player/Joystick.h"
#include "tests/game/enemy/LevelFixture.h"

namespace {
using level_testing::kFrame;

class CameraAimTest : public level_testing::LevelTest {
 protected:
  void SetUp() override {
    auto& stick = world.createObject("Joystick");
    joy = &stick.addComponent<Joystick>();
  }
  // Position and vSpeed are set while the object is unborn, so they are in place before
  // bringToLife lets the component start.
  CameraAim& makeAim(engine::vec3 at = {0, 0, 0}, float vSpeed = 0) {
    auto& obj = world.createUnborn("CameraAim");
    obj.transform().setPosition(at);
    auto& a = obj.addComponent<CameraAim>();
    a.vSpeed = vSpeed;
    world.bringToLife(obj);
    return a;
  }
  // Writes the axes directly; the values stay until the next call, so one call holds the stick
  // over many frames.
  void stick(float h, float v) {
    joy->m_HorizontalVirtualAxis.value = h;
    joy->m_VerticalVirtualAxis.value = v;
  }
  engine::vec3 pos(const CameraAim& a) const { return a.transform().position(); }
  Joystick* joy = nullptr;
};

TEST_F(CameraAimTest, SidewaysGainFollowsTheHelicopterFlightSpeedTakenAtStart) {
  spawnHeli({0, 10, 0}, 7.5f);
  CameraAim& a = makeAim();
  frame();
  // The gain is the flight speed over 1.25: 7.5 / 1.25 = 6.
  EXPECT_FLOAT_EQ(a.speed, 6.0f);
  EXPECT_EQ(a.joy.get(), joy);
  // One frame of full right stick: velocity 6 x dt, subtracted from the position.
  stick(1, 0);
  frame();
  EXPECT_NEAR(pos(a).x, -6 * kFrame, 1e-5f);
  // Friction comes after the move and keeps a fifth of the velocity for the next frame.
  EXPECT_NEAR(a.velocity.x, 6 * kFrame * 0.2f, 1e-6f);
  EXPECT_EQ(a.velocity.y, 0.0f);
}

TEST_F(CameraAimTest, WithoutAHelicopterAtStartTheDefaultGainStaysForTheLevel) {
  CameraAim& a = makeAim();
  frame();
  // Too late to count: a flight speed of 20 would have given a gain of 16.
  spawnHeli({0, 10, 0}, 20);
  frames(5);
  EXPECT_FLOAT_EQ(a.speed, 6.0f);
}

TEST_F(CameraAimTest, HeldStickSettlesAtAboutOneAndAQuarterTimesTheGain) {
  spawnHeli({0, 10, 0}, 5);  // speed 4
  CameraAim& a = makeAim();
  // Wide enough that the roughly 10 units travelled in 120 frames do not meet the band's edge.
  a.clampDistX = 1000;
  frame();
  stick(-1, 0);
  frames(60);
  const float x0 = pos(a).x;
  frames(60);
  // With a fifth kept each frame, v = 0.2 v + 4 dt settles at 5 dt, so the 60 frames of one second
  // cover 5 units.
  EXPECT_NEAR(pos(a).x - x0, 1.25f * 4, 0.01f);  // left stick moves the point to +x
}

struct VerticalCase {
  float v;
  float forwardMultiplier;
  float backwardDivizor;
  float expectedVelocityZ;  // after one frame, before friction
};

class CameraAimVerticalTest : public CameraAimTest,
                              public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(CameraAimVerticalTest, UpScalesAndDownOrRestDivides) {
  const VerticalCase c = GetParam();
  spawnHeli();
  CameraAim& a = makeAim({0, 0, 0}, 6);
  a.forwardMultiplier = c.forwardMultiplier;
  a.backwardDivizor = c.backwardDivizor;
  frame();
  stick(0, c.v);
  frame();
  EXPECT_NEAR(pos(a).z, -c.expectedVelocityZ * kFrame, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraAimVerticalTest,
                         ::testing::Values(VerticalCase{1, 1, 3, 6}, VerticalCase{-1, 1, 3, -2},
                                           VerticalCase{0.5f, 0.01f, 100, 0.03f},
                                           VerticalCase{-1, 0.01f, 100, -0.06f},
                                           VerticalCase{0, 1, 3, 0}));

TEST_F(CameraAimTest, BandClampActsBeforeTheMove) {
  spawnHeli();
  CameraAim& a = makeAim({12, 3, 7});
  frame();
  EXPECT_FLOAT_EQ(pos(a).x, 10.0f);
  EXPECT_FLOAT_EQ(pos(a).y, 3.0f);
  EXPECT_FLOAT_EQ(pos(a).z, 7.0f);
  // Gain 4 (flight speed 5 / 1.25). Left stick pushes toward +x: past the band by one
  // frame's move.
  stick(-1, 0);
  frame();
  EXPECT_NEAR(pos(a).x, 10 + 4 * kFrame, 1e-4f);
  // Let go: clamped back to the edge first, then the damped velocity moves it once more.
  stick(0, 0);
  frame();
  // The clamp gives 10, then 4 / 60 * 0.2 adds about 0.0133.
  EXPECT_NEAR(pos(a).x, 10 + 4 * kFrame * 0.2f, 1e-4f);
}

TEST_F(CameraAimTest, DisabledStickHoldsTheVelocityUndamped) {
  spawnHeli();
  CameraAim& a = makeAim();
  frame();
  stick(1, 0);
  frame();
  // Taken after friction, so this is the fifth still waiting to move the point.
  const engine::vec3 held = a.velocity, at = pos(a);
  joy->setEnabled(false);
  frames(10);
  EXPECT_EQ(a.velocity, held);
  EXPECT_EQ(pos(a), at);
  // Back on, it resumes with that velocity.
  joy->setEnabled(true);
  stick(0, 0);
  frame();
  EXPECT_NEAR(pos(a).x, at.x - held.x, 1e-6f);
}

TEST_F(CameraAimTest, PausedGameStillSpendsTheRemainingVelocity) {
  spawnHeli();
  CameraAim& a = makeAim();
  frame();
  stick(1, 0);
  frame();
  const float v = a.velocity.x, x = pos(a).x;
  // The stick is still held at full, but with no scaled time it adds nothing. The velocity left
  // over is a step per frame, not per second, so the next frame still spends it in full.
  engine::Time::setTimeScale(0);
  frame();
  EXPECT_NEAR(pos(a).x, x - v, 1e-6f);
  EXPECT_NEAR(a.velocity.x, v * 0.2f, 1e-7f);
}

TEST_F(CameraAimTest, NoHelicopterNoMove) {
  CameraAim& a = makeAim();
  frame();
  stick(1, 1);
  frames(10);
  EXPECT_EQ(pos(a), engine::vec3(0));
  EXPECT_EQ(a.velocity, engine::vec3(0));
}

}  // namespace
