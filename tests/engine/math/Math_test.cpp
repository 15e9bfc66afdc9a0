// The rotation and vector helpers at their edges.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Math.h"

using namespace engine;

namespace {

// Compares component by component, with a tolerance that leaves room for float rounding in the
// trigonometry.
void expectVec(const vec3& a, const vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A length of 1e-5 still counts as zero, while
// 2e-5 is scaled up to a full unit, so callers get either a zero or a unit vector and no NaN.
TEST(MathTest, NormalizeIsZeroAtOrBelowTheThreshold) {
  struct Case {
    vec3 in;
    vec3 out;
  } cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{1e-5f, 0, 0}, {0, 0, 0}},
      {{2e-5f, 0, 0}, {1, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (auto& c : cases) expectVec(math::normalize(c.in), c.out);
}

TEST(MathTest, LookRotationOfZeroIsIdentityAndFacesTheDirectionOtherwise) {
  quat q = math::lookRotation(vec3(0));
  EXPECT_FLOAT_EQ(q.w, 1);
  expectVec(math::lookRotation({1, 0, 0}) * math::kForward, {1, 0, 0});
  expectVec(math::lookRotation({0, -1, 1}) * math::kForward, math::normalize({0, -1, 1}));
  // Looking along the up axis leaves no sideways direction from a cross product with up, so this
  // case needs another reference axis.
  expectVec(math::lookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});  // along up: still valid
}

TEST(MathTest, AngleBetweenRotationsIsZeroWhenNearlyEqual) {
  quat a = math::euler(0, 10, 0);
  EXPECT_NEAR(math::angle(a, math::euler(0, 40, 0)), 30.0f, 1e-3f);
  EXPECT_EQ(math::angle(a, a), 0.0f);
  quat tiny = math::euler(0, 10.0001f, 0);
  // The dot of two unit quaternions is the cosine of half the angle between them. 0.999999 matches
  // about 0.16 degrees, so anything closer than that reads as exactly 0.
  EXPECT_EQ(math::angle(a, tiny), 0.0f) << "|dot| above 0.999999 counts as the same rotation";
  EXPECT_NEAR(math::angle(vec3(1, 0, 0), vec3(0, 0, 1)), 90.0f, 1e-4f);
  // A zero vector has no direction; the answer is 0 and no division by its length may reach the
  // caller.
  EXPECT_EQ(math::angle(vec3(0), vec3(1, 0, 0)), 0.0f);
}

TEST(MathTest, SlerpClampsItsFactorAndRotateTowardsStopsAtMaxDegrees) {
  // The two lie 90 degrees apart, so a factor of 0.5 gives 45. A limit of 30 degrees stops a third
  // of the way, and 500 lands on b without turning past it.
  quat a = math::euler(0, 0, 0), b = math::euler(0, 90, 0);
  EXPECT_NEAR(math::angle(math::slerp(a, b, 2.0f), b), 0.0f, 1e-3f);
  EXPECT_NEAR(math::angle(math::slerp(a, b, -1.0f), a), 0.0f, 1e-3f);
  EXPECT_NEAR(math::angle(math::slerp(a, b, 0.5f), a), 45.0f, 1e-2f);
  EXPECT_NEAR(math::angle(math::rotateTowards(a, b, 30), a), 30.0f, 1e-2f);
  EXPECT_NEAR(math::angle(math::rotateTowards(a, b, 500), b), 0.0f, 1e-3f);
  // The vector version blends length as well as direction: halfway between lengths 1 and 2 is 1.5.
  // A straight blend would give (0.5, 0, 1), whose length is only about 1.12.
  vec3 v = math::slerp(vec3(1, 0, 0), vec3(0, 0, 2), 0.5f);
  EXPECT_NEAR(glm::length(v), 1.5f, 1e-4f);
}

TEST(MathTest, FromToRotationTurnsOneDirectionOntoAnother) {
  expectVec(math::fromToRotation({0, 1, 0}, {1, 0, 0}) * vec3(0, 1, 0), {1, 0, 0});
  // Opposite directions have a zero cross product and no single turning axis, so only the turned
  // vector is checked, not the rotation.
  expectVec(math::fromToRotation({0, 0, 1}, {0, 0, -1}) * vec3(0, 0, 1), {0, 0, -1});
}

TEST(MathTest, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
  float v = 0, x = 0;
  // v carries the speed from one call to the next, so the caller must keep it. 600 steps of 1/60
  // are ten seconds, long against a smooth time of 0.3.
  for (int i = 0; i < 600; ++i) x = math::smoothDamp(x, 10, v, 0.3f, 1000, 1 / 60.0f);
  EXPECT_NEAR(x, 10, 1e-3f);
  // A new run has to clear the speed along with the position, or it would start with what the last
  // run left in v.
  v = 0;
  x = 0;
  float prev = 0;
  for (int i = 0; i < 60; ++i) {
    x = math::smoothDamp(x, 100, v, 0.1f, 5, 1 / 60.0f);
    // At a top speed of 5, one step of 1/60 may cover about 0.083.
    EXPECT_LE(x - prev, 5 / 60.0f + 1e-3f);
    EXPECT_LE(x, 100);
    prev = x;
  }
}

// The pattern repeats after twice the length. With length 2, t = 3 is one past the peak and gives
// 1, and t = 5.5 is 1.5 into the second round.
TEST(MathTest, PingPongBouncesBetweenZeroAndLength) {
  struct Case {
    float t, length, expected;
  } cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5.5f, 2, 1.5f}};
  for (auto& c : cases) EXPECT_NEAR(math::pingPong(c.t, c.length), c.expected, 1e-5f) << c.t;
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  // Pitch 90 about x then yaw 90 about y: forward goes down first, stays down.
  expectVec(math::euler(90, 90, 0) * math::kForward, {0, -1, 0});
  // Roll then yaw: right vector after roll 90 (z) is up, and yaw keeps it up.
  expectVec(math::euler(0, 90, 90) * math::kRight, {0, 1, 0});
  expectVec(math::euler(0, 90, 0) * math::kForward, {1, 0, 0});
}

TEST(RandomTest, RangesAndReproducibility) {
  Random::seed(42);
  float a = Random::range(0.0f, 1.0f);
  Random::seed(42);
  EXPECT_EQ(a, Random::range(0.0f, 1.0f));
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int r = Random::range(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3) << "integer ranges are half-open";
    // 2 is the largest value allowed; seeing it shows that the range is not cut one too short.
    sawMax |= r == 2;
    float f = Random::range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
  }
  EXPECT_TRUE(sawMax);
  // Empty ranges return their lower bound, so the integer version must not take a remainder by
  // zero.
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(1.0f, 1.0f), 1.0f);
}

}  // namespace
