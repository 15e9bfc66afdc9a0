// The guided missile's straight start, its turn, its per-frame acceleration, its target
// prediction from the first frames on, and its ends.
#include "game/projectiles/GuidedMissile.h"

#include <gtest/gtest.h>

#include "tests/game/projectiles/MissileFixture.h"

namespace {
using level_testing::kFrame;
namespace math = engine::math;

class GuidedMissileTest : public level_testing::MissileTest {
 protected:
  // Removes the random aim error and puts the lifetime beyond the test's length. The default rate
  // allows over 16,000 degrees in a 1/60 second frame, so a turn completes at once and the heading
  // equals the steering direction.
  GuidedMissile& steady(GuidedMissile& m, float rotationSpeed = 1e6f) {
    m.Inaccuracy = 0;
    m.rotationSpeed = rotationSpeed;
    m.Lifetime = 100;
    return m;
  }
  // Degrees between the missile's nose and the line from its current position to the point.
  static float angleTo(const GuidedMissile& m, engine::vec3 point) {
    const engine::Transform& t = m.transform();
    return math::angle(t.forward(), point - t.position());
  }
};

TEST_F(GuidedMissileTest, PredictionSteersAtTheOriginFirstThenWithTheFrameBeforeAtTheOrigin) {
  engine::Transform& target = makeTarget({20, 0, 40});
  GuidedMissile& m = steady(launch<GuidedMissile>({10, 0, -10}, {0, 0, 1}, &target));
  m.PredictLocation = true;
  m.maxSpeed = 100;
  m.acceleration = 6;
  frame();
  // First frame: toward the initial projected point, the origin (turn, then move).
  const engine::vec3 p1 = m.transform().position();
  // Measured from the launch position, because the turn is made before the move changes the
  // bearing.
  EXPECT_NEAR(math::angle(m.transform().forward(), engine::vec3(0) - engine::vec3(10, 0, -10)), 0,
              1e-2f);
  // Both history slots hold the target after one frame, so the next prediction sees no
  // displacement and no change of it.
  EXPECT_EQ(m.previousTargetPos, engine::vec3(20, 0, 40));
  EXPECT_EQ(m.previousTargetPos2, engine::vec3(20, 0, 40));
  // Its prediction used the frame before at the origin: D1 = 0, D2 = the target's position.
  const float t = math::distance(engine::vec3(20, 0, 40), p1) / math::magnitude(m.velocity);
  // The target is about 51 units away and the speed is 6, so t is about 8.5 and the factor about
  // -35. The predicted point lies far beyond the origin on the opposite side, which is why the
  // tolerance below scales with its length.
  const engine::vec3 expected = engine::vec3(20, 0, 40) * (1 - 0.5f * t * t);
  EXPECT_LT(math::distance(m.projectedTarget, expected), 1e-4f * math::magnitude(expected));

  // Second frame: steers at that point.
  const engine::vec3 projected = m.projectedTarget;
  frame();
  const engine::vec3 d = math::normalize(projected - p1);
  EXPECT_NEAR(math::angle(m.transform().forward(), d), 0, 1e-2f);
  // From here on a standing target is predicted where it stands.
  EXPECT_NEAR(math::distance(m.projectedTarget, target.position()), 0, 1e-4f);
}

// The prediction multiplies a displacement per frame by a time in seconds, so the lead depends on
// the frame length. After one second the missile is about 99 units away at 1 unit per second: 99 *
// 3/60 is about 4.95, and at 30 frames per second about 9.9.
TEST_F(GuidedMissileTest, MovingTargetIsLedByItsPerFrameDisplacementSoLowerFrameRatesLeadMore) {
  auto leadAt = [&](float dt) {
    engine::Transform& target = makeTarget({0, 0, 100});
    GuidedMissile& m = steady(launch<GuidedMissile>({0, 0, 0}, {0, 0, 1}, &target));
    m.PredictLocation = true;
    m.homingDelay = 100;  // straight ahead, at a steady 1 unit per second
    m.maxSpeed = 1;
    m.velocity = {0, 0, 1};
    for (float time = 0; time < 1; time += dt) {
      target.setPosition(target.position() + engine::vec3(3 * dt, 0, 0));
      frame(dt);
    }
    const float lead = m.projectedTarget.x - target.position().x;
    // Both objects are removed and a frame is run, so the second measurement does not share the
    // world with the first pair.
    engine::destroy(m.gameObject());
    engine::destroy(target.gameObject());
    frame(dt);
    return lead;
  };
  const float at60 = leadAt(1.0f / 60), at30 = leadAt(1.0f / 30);
  // About 99 s to the target times 3 x dt units per frame.
  EXPECT_NEAR(at60, 99 * 3.0f / 60, 0.1f);
  EXPECT_NEAR(at30 / at60, 2.0f, 0.02f);
}

// The step is not scaled by frame time: half a second is 30 frames of 2, giving 60, at the higher
// rate, but 15 frames, giving 30, at the lower one. The high top speed keeps the cap out of this
// part.
TEST_F(GuidedMissileTest, AccelerationIsAddedPerFrameUpToTopSpeed) {
  auto speedAfterHalfASecond = [&](float dt) {
    GuidedMissile& m = steady(launch<GuidedMissile>({0, 0, 0}, {0, 0, 1}));
    m.maxSpeed = 1000;
    m.acceleration = 2;
    // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when the
    // division lands just below a whole number.
    for (int k = 0; k < static_cast<int>(0.5f / dt + 0.5f); ++k) frame(dt);
    const float speed = math::magnitude(m.velocity);
    engine::destroy(m.gameObject());
    frame(dt);
    return speed;
  };
  EXPECT_NEAR(speedAfterHalfASecond(1.0f / 60), 60.0f, 1e-3f);
  EXPECT_NEAR(speedAfterHalfASecond(1.0f / 30), 30.0f, 1e-3f);

  GuidedMissile& capped = steady(launch<GuidedMissile>({0, 0, 0}, {0, 0, 1}));
  // Five is not a multiple of the step, so the speed must go 2, 4, 5 and be held at the cap
  // instead of passing to 6.
  capped.maxSpeed = 5;
  capped.acceleration = 2;
  frames(10);
  EXPECT_NEAR(math::magnitude(capped.velocity), 5.0f, 1e-4f);
}

TEST_F(GuidedMissileTest, FliesStraightThroughItsHomingDelayThenTurnsAtItsRate) {
  engine::Transform& target = makeTarget({100, 0, 0});
  GuidedMissile& m = steady(launch<GuidedMissile>({0, 0, 0}, {0, 0, 1}, &target), 90);
  // Falls between frame 29, at about 0.483 seconds, and frame 30, at 0.5, so rounding cannot move
  // the first turn to another frame. The tiny speeds below keep the bearing to the target
  // practically fixed.
  m.homingDelay = 0.49f;
  m.maxSpeed = 0.001f;
  m.acceleration = 0.001f;
  frames(29);
  EXPECT_NEAR(math::angle(m.transform().forward(), {0, 0, 1}), 0, 1e-3f);
  frame();  // the delay is over: one turn of 90 x dt degrees
  EXPECT_NEAR(math::angle(m.transform().forward(), {0, 0, 1}), 1.5f, 0.05f);
  // The target is 90 degrees off and 61 turns of 1.5 allow 91.5, so the missile arrives and must
  // then stay on the bearing without swinging past.
  frames(60);
  EXPECT_NEAR(angleTo(m, target.position()), 0, 0.5f);
}

TEST_F(GuidedMissileTest, WithoutATargetFliesStraightOrAtTheOriginWithPrediction) {
  GuidedMissile& plain = steady(launch<GuidedMissile>({5, 0, 0}, {0, 0, 1}));
  plain.maxSpeed = 10;
  plain.acceleration = 10;
  frames(30);
  EXPECT_NEAR(math::angle(plain.transform().forward(), {0, 0, 1}), 0, 1e-3f);
  EXPECT_FALSE(fuse->armed);

  // With prediction on, a missile without a target still steers at its projected point, which
  // starts at the origin.
  GuidedMissile& predicting = steady(launch<GuidedMissile>({5, 0, 10}, {0, 0, 1}));
  predicting.PredictLocation = true;
  frame();
  EXPECT_NEAR(angleTo(predicting, {0, 0, 0}), 0, 1e-2f);
}

// The first missile turns slowly, half a degree per frame toward a target 45 degrees off, so it
// loses its target mid-turn and must keep that heading. The second predicts, and must keep
// steering at the last point it worked out.
TEST_F(GuidedMissileTest, LostTargetMeansStraightAheadOrTheLastPrediction) {
  engine::Transform& target = makeTarget({50, 0, 50});
  GuidedMissile& m = steady(launch<GuidedMissile>({0, 0, 0}, {0, 0, 1}, &target), 30);
  m.maxSpeed = 0.001f;
  m.acceleration = 0.001f;
  engine::Transform& target2 = makeTarget({30, 0, 50});
  GuidedMissile& p = steady(launch<GuidedMissile>({30, 0, 0}, {0, 0, 1}, &target2), 1e6f);
  p.PredictLocation = true;
  p.maxSpeed = 0.001f;
  p.acceleration = 0.001f;
  frames(3);
  const engine::vec3 last = p.projectedTarget;
  engine::destroy(target.gameObject());
  engine::destroy(target2.gameObject());
  // Lets the removal of both targets take effect before the heading is recorded. The 30 frames
  // that follow would show any further turning.
  frame();
  const engine::vec3 facing = m.transform().forward();
  ASSERT_GT(math::angle(facing, {0, 0, 1}), 1.0f);  // caught mid-turn
  frames(30);
  EXPECT_NEAR(math::angle(m.transform().forward(), facing), 0, 1e-3f);
  EXPECT_EQ(p.projectedTarget, last);
  EXPECT_NEAR(angleTo(p, last), 0, 1e-2f);
}

TEST_F(GuidedMissileTest, EndsAtItsLifetimeLeavingItsExplosion) {
  GuidedMissile& m = launch<GuidedMissile>({0, 0, 0}, {0, 0, 1});
  m.Lifetime = 0.5f;
  // Ends at about 0.483 seconds, just short of the lifetime. The two frames below pass 0.5 and
  // leave room for the removal.
  frames(29);
  EXPECT_EQ(count("Missile"), 1);
  frames(2);
  EXPECT_EQ(count("Missile"), 0);
  EXPECT_EQ(count("Blast(Clone)"), 1);
}

TEST_F(GuidedMissileTest, ExplodesOnEveryContactButStageEnds) {
  GuidedMissile& m = launch<GuidedMissile>({0, 0, 0}, {0, 0, 1});
  frame();
  m.onTriggerEnter(volume("EndStage"));
  frame();
  EXPECT_EQ(count("Missile"), 1);
  GuidedMissile& other = launch<GuidedMissile>({0, 0, 0}, {0, 0, 1});
  // Both missiles start with the same name, so renaming one lets the counts tell which of them is
  // gone.
  other.gameObject().name = "OtherMissile";
  auto& otherCollider = other.gameObject().addComponent<engine::SphereCollider>();
  frame();
  // Only the first missile's handler is called, so the second surviving shows that exploding does
  // not destroy what was touched.
  m.onTriggerEnter(otherCollider);
  frame();
  EXPECT_EQ(count("Missile"), 0);
  EXPECT_EQ(count("OtherMissile"), 1);
}

}  // namespace
