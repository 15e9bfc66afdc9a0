// Rotation parts: yawing and pitching toward the aim, the turn rate, the clamp against the
// parent's forward axis, holding for a disarmed turret, and taking the helicopter.
#include "game/enemy/RotateSingleAxis.h"

#include <cmath>

#include "EnemyPartsFixture.h"
#include "engine/math/Math.h"
#include "game/enemy/Turret.h"

namespace enemy_testing {
namespace {

using engine::vec3;
namespace math = engine::math;

class RotateSingleAxisTest : public EnemyPartsTest {
 protected:
  // A mount at the origin facing +z, and a part under it.
  RotateSingleAxis& part(float speed, bool isTop = false, bool withTurret = false) {
    mount = &world.createUnborn("Mount");
    if (withTurret) turret = &mount->addComponent<Turret>();
    auto& o = world.createUnborn("Part", &mount->transform());
    RotateSingleAxis& p = o.addComponent<RotateSingleAxis>();
    p.RotationSpeed = speed;
    p.isTop = isTop;
    // The mount stays unborn until the part and the optional turret are in place, so the part
    // finds its turret above it when both come to life. The zero-length frame then runs the start
    // step without turning anything.
    world.bringToLife(*mount);
    world.frame(0);
    return p;
  }
  engine::Transform& targetAt(const vec3& pos) {
    auto& o = world.createObject("Target");
    o.transform().setPosition(pos);
    return o.transform();
  }
  // The target in the horizontal plane, deg degrees from +z toward +x.
  static vec3 bearing(float deg, float distance = 20) {
    return vec3(std::sin(deg * math::kDeg2Rad), 0, std::cos(deg * math::kDeg2Rad)) * distance;
  }
  // The angle is unsigned and measured from the world's +z, so 20 degrees left and right read the
  // same. Tests that care about the side compare directions instead.
  static float heading(const RotateSingleAxis& p) {
    return math::angle(p.transform().forward(), vec3(0, 0, 1));
  }

  engine::GameObject* mount = nullptr;
  Turret* turret = nullptr;
};

TEST_F(RotateSingleAxisTest, YawsTowardTheTargetAtItsRateAndSettlesOnIt) {
  RotateSingleAxis& p = part(90);
  p.Target = &targetAt(bearing(45) + vec3(0, 7, 0));  // height does not matter to a yaw
  frame();
  EXPECT_NEAR(heading(p), 90 * kStep, 1e-2);
  // At 64 frames a second the part turns 90 / 64, about 1.4 degrees, a frame, so 45 degrees take
  // exactly 32 frames. The ten frames after that show it does not overshoot.
  frames(31);
  EXPECT_NEAR(heading(p), 45, 1e-2);
  EXPECT_NEAR(math::angle(p.transform().up(), vec3(0, 1, 0)), 0, 1e-3);
  frames(10);
  EXPECT_NEAR(heading(p), 45, 1e-2);
}

TEST_F(RotateSingleAxisTest, PitchesAboutItsRightAxis) {
  RotateSingleAxis& p = part(1000, true);
  p.Target = &targetAt(vec3(0, 10, 10));
  // The aim is 45 degrees up and the part covers about 15.6 degrees a frame, so three of the five
  // frames are enough.
  frames(5);
  EXPECT_NEAR(math::angle(p.transform().forward(), vec3(0, 1, 1)), 0, 1e-2);
  EXPECT_NEAR(math::angle(p.transform().right(), vec3(1, 0, 0)), 0, 1e-3);
}

struct ClampCase {
  float clampedAngle;
  float aimDegrees;
  bool turns;
};

class Clamp : public RotateSingleAxisTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamp, HoldsWhileTheAimLiesOutsideTheClampAroundTheParentsForward) {
  const ClampCase c = GetParam();
  RotateSingleAxis& p = part(30);
  p.ClampedAngle = c.clampedAngle;
  p.Target = &targetAt(bearing(c.aimDegrees));
  frame();
  // One frame at this rate turns about 0.47 degrees, well clear of the 0.1 threshold, while a held
  // part stays at 0.
  EXPECT_EQ(heading(p) > 0.1f, c.turns);
}

// The limit applies in full to each side: 60 admits an aim at 55 and refuses both 70 and -70. 360
// restricts nothing, and 0 refuses even one degree.
INSTANTIATE_TEST_SUITE_P(RotateSingleAxis, Clamp,
                         ::testing::Values(ClampCase{60, 70, false}, ClampCase{60, 55, true},
                                           ClampCase{60, -70, false}, ClampCase{360, 179, true},
                                           ClampCase{0, 1, false}));

TEST_F(RotateSingleAxisTest, TheClampIsMeasuredFromTheParentNotFromThePartItself) {
  RotateSingleAxis& p = part(1000);
  p.ClampedAngle = 60;
  p.Target = &targetAt(bearing(50));
  frames(5);
  ASSERT_NEAR(heading(p), 50, 1e-2);
  // 70 degrees from the parent's forward is only 20 from the part's: it still holds.
  p.Target = &targetAt(bearing(70));
  frame();
  EXPECT_NEAR(heading(p), 50, 1e-2);
  // Turning the parent brings the aim back within the clamp.
  mount->transform().setRotation(math::euler(0, 30, 0));
  frame();
  EXPECT_NEAR(heading(p), 70, 1e-2);
}

TEST_F(RotateSingleAxisTest, WithoutARateItNeverTurns) {
  RotateSingleAxis& p = part(0);
  p.Target = &targetAt(bearing(90));
  frames(20);
  EXPECT_NEAR(heading(p), 0, 1e-4);
}

TEST_F(RotateSingleAxisTest, AnAimStraightAboveAYawingPartTurnsItTowardTheWorldsReference) {
  RotateSingleAxis& p = part(1000);
  mount->transform().setRotation(math::euler(0, 40, 0));
  p.Target = &targetAt(vec3(0, 30, 0));
  frames(5);
  // A yaw uses only the horizontal part of the aim, and here there is none. The part does not hold
  // its 40 degrees but turns back to the identity rotation.
  EXPECT_NEAR(math::angle(p.transform().rotation(), math::kIdentity), 0, 1e-2);
}

TEST_F(RotateSingleAxisTest, HoldsWhileItsTurretIsDisarmedAndFollowsTheOverride) {
  RotateSingleAxis& p = part(1000, false, true);
  EXPECT_EQ(p.turret.get(), turret);
  p.Target = &targetAt(bearing(30));
  turret->active = false;
  frame();
  EXPECT_NEAR(heading(p), 0, 1e-4);
  EXPECT_EQ(p.pos, vec3(0)) << "pos is not updated while holding";

  turret->active = true;
  // Target still stands at 30 degrees, so ending at -20 shows that the position given here wins
  // over it.
  p.VectorPOS(bearing(-20));
  frames(5);
  EXPECT_NEAR(math::angle(p.transform().forward(), bearing(-20)), 0, 1e-2);
}

TEST_F(RotateSingleAxisTest, TakesTheHelicopterWhenItsTargetIsMissingEvenWhileHolding) {
  RotateSingleAxis& p = part(1000, false, true);
  turret->active = false;
  // The helicopter appears only after the part has started, so the part has to pick it up during a
  // later frame, and it does so although the disarmed turret keeps it from turning.
  engine::Transform& heli = heliAt(bearing(25));
  frame();
  EXPECT_EQ(p.Target.get(), &heli);
  turret->active = true;
  frames(5);
  EXPECT_NEAR(heading(p), 25, 1e-2);
}

}  // namespace
}  // namespace enemy_testing
