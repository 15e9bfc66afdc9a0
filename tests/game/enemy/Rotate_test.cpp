// The spinning piece: spool up and down, the accumulated turn, prewarm, and a stopped clock.
#include "game/enemy/Rotate.h"

#include "EnemyPartsFixture.h"
#include "engine/math/Math.h"

namespace enemy_testing {
namespace {

using engine::vec3;

class RotateTest : public EnemyPartsTest {
 protected:
  Rotate& spinner(const vec3& rate, float spoolUpTime, bool running, bool prewarm = false) {
    auto& o = world.createUnborn("Barrels");
    Rotate& r = o.addComponent<Rotate>();
    r.LocalRotationSpeed = rate;
    r.spoolUpTime = spoolUpTime;
    r.running = running;
    r.prewarm = prewarm;
    world.bringToLife(o);
    world.frame(0);  // start
    return r;
  }
  // Seconds of frames of kStep.
  void seconds(float s) { frames(static_cast<int>(s / kStep + 0.5f)); }
};

TEST_F(RotateTest, SpoolsUpLinearlyAndAccumulatesTheTurn) {
  Rotate& r = spinner(vec3(0, 0, 720), 1, true);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(r.currentRotationSpeed.z, 360);
  // The integral of a linear ramp to 360 over half a second, summed per frame.
  EXPECT_NEAR(r.totalRotation, 90, 360 * kStep);
  // The piece turned by the same amount about its own z axis.
  const float turned = engine::math::angle(engine::quat(1, 0, 0, 0), r.transform().rotation());
  EXPECT_NEAR(turned, r.totalRotation, 1e-2);

  seconds(1);
  EXPECT_FLOAT_EQ(r.currentTime, 1);
  EXPECT_FLOAT_EQ(r.currentRotationSpeed.z, 720);

  // Spools down over the same time.
  r.running = false;
  seconds(0.25f);
  EXPECT_FLOAT_EQ(r.currentRotationSpeed.z, 540);
  seconds(1);
  EXPECT_FLOAT_EQ(r.currentTime, 0);
  EXPECT_EQ(r.currentRotationSpeed, vec3(0));
}

TEST_F(RotateTest, WithoutASpoolTimeItTurnsAtFullRateRunningOrNot) {
  Rotate& r = spinner(vec3(10, 20, 30), 0, false);
  frame();
  EXPECT_EQ(r.currentRotationSpeed, vec3(10, 20, 30));
  EXPECT_FLOAT_EQ(r.totalRotation, 60 * kStep);
}

TEST_F(RotateTest, PrewarmStartsAtFullRateAndComesToRestAfterTheSpoolTime) {
  Rotate& r = spinner(vec3(0, 90, 0), 0.5f, false, true);
  frame();
  EXPECT_FLOAT_EQ(r.currentRotationSpeed.y, 90 * (0.5f - kStep) / 0.5f);
  seconds(0.5f);
  EXPECT_EQ(r.currentRotationSpeed, vec3(0));
}

TEST_F(RotateTest, ANegativeRateLowersTheTotal) {
  Rotate& r = spinner(vec3(0, 0, -720), 0, true);
  seconds(1);
  EXPECT_NEAR(r.totalRotation, -720, 1e-2);
}

TEST_F(RotateTest, AStoppedClockMovesNothing) {
  Rotate& r = spinner(vec3(0, 0, 720), 1, true);
  engine::Time::setTimeScale(0);
  frames(10);
  EXPECT_EQ(r.currentTime, 0);
  EXPECT_EQ(r.totalRotation, 0);
  EXPECT_EQ(r.transform().rotation(), engine::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace enemy_testing
