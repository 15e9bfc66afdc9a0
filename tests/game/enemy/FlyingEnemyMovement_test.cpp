// The flight of flying enemies: facing mode's heading, its slow-down while the player is down
// and its stand-still without a target; follow mode's tilt toward the marker, the wander point
// drawn around the roam point, the marker placed ahead on waking; and the roam point itself.
#include "game/enemy/FlyingEnemyMovement.h"

#include <cmath>

#include "EnemyPartsFixture.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/enemy/EnemyAircraftRoamPoint.h"

namespace enemy_testing {
namespace {

using engine::vec3;
namespace math = engine::math;

// Euler degrees in (-180, 180].
vec3 signedEuler(const engine::quat& q) {
  vec3 e = math::eulerAngles(q);
  for (int k = 0; k < 3; ++k)
    if (e[k] > 180) e[k] -= 360;
  return e;
}

class FlightTest : public EnemyPartsTest {
 protected:
  FlightTest() { engine::Random::seed(3); }

  // A flying unit at p turned yaw degrees about the up axis, brought to life (its marker
  // appears with its first frame).
  FlyingEnemyMovement& flyer(vec3 p, float yaw, bool following, float speed = 0) {
    auto& o = world.createUnborn("Flyer");
    o.transform().setPosition(p);
    o.transform().setRotation(math::euler(0, yaw, 0));
    auto& f = o.addComponent<FlyingEnemyMovement>();
    f.isFollowing = following;
    f.Speed = speed;
    world.bringToLife(o);
    return f;
  }

  EnemyAircraftRoamPoint& roamPoint(vec3 p) {
    auto& o = world.createUnborn("RoamPoint");
    o.transform().setPosition(p);
    auto& r = o.addComponent<EnemyAircraftRoamPoint>();
    world.bringToLife(o);
    return r;
  }

  static constexpr float kSecond = 64;  // frames
};

// ---- facing mode ------------------------------------------------------------------------------

struct HeadingCase {
  const char* name;
  float yaw;             // the unit's turn, already facing the helicopter
  vec3 travelPerSecond;  // where a speed of 6 takes it in a second
};

void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class FacingHeading : public FlightTest, public ::testing::WithParamInterface<HeadingCase> {};

// The turn acts twice on the heading: a turn of θ flies along 2θ.
TEST_P(FacingHeading, FliesAlongTwiceItsTurn) {
  const HeadingCase& c = GetParam();
  const vec3 towardHeli = math::euler(0, c.yaw, 0) * math::kForward;
  heliAt(towardHeli * 10000.0f);
  auto& f = flyer(vec3(0), c.yaw, false, 6);
  frames(kSecond);
  EXPECT_NEAR(glm::distance(f.transform().position(), c.travelPerSecond), 0, 0.02f);
  EXPECT_NEAR(math::angle(f.transform().forward(), towardHeli), 0, 0.05f) << "still faces it";
}

INSTANTIATE_TEST_SUITE_P(
    FlyingEnemyMovement, FacingHeading,
    ::testing::Values(HeadingCase{"StraightBackFliesForwardAwayFromThePlayer", 180, {0, 0, 6}},
                      HeadingCase{"QuarterTurnFliesBack", 90, {0, 0, -6}},
                      HeadingCase{"EighthTurnFliesSidewaysToItsSide", 45, {6, 0, 0}},
                      HeadingCase{"EighthTurnLeftFliesLeft", -45, {-6, 0, 0}},
                      HeadingCase{"FacingForwardFliesForward", 0, {0, 0, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightTest, FacingUnitTurnsOnTheFlatTowardTheHelicopter) {
  heliAt({0, 30, -40});  // high above and behind: only the flat direction counts
  auto& f = flyer(vec3(0), 0, false);
  frames(4 * kSecond);
  EXPECT_NEAR(math::angle(f.transform().forward(), {0, 0, -1}), 0, 0.5f);
  EXPECT_NEAR(f.transform().forward().y, 0, 1e-4f);
  EXPECT_EQ(f.transform().position(), vec3(0)) << "a speed of 0 only turns";
}

TEST_F(FlightTest, WhileThePlayerIsDownItTurnsBackAtHalfRateAndSlowsToAStop) {
  heliAt({0, 0, 10000});
  auto& f = flyer(vec3(0), 0, false, 3);
  frame();  // faces the helicopter straight ahead: that is its last facing
  Heli::i->dead = true;
  f.transform().setRotation(math::euler(0, 60, 0));
  const vec3 before = f.transform().position();
  frames(kSecond);
  // A 64th of the way back per step instead of two: about e^-1 of the turn is left.
  EXPECT_NEAR(math::angle(f.transform().forward(), math::kForward), 60 * std::exp(-1.0f), 0.5f);
  EXPECT_NEAR(f.Speed, 2, 1e-4f) << "one unit of speed lost per second";
  EXPECT_GT(glm::distance(f.transform().position(), before), 2);

  frames(3 * kSecond);
  EXPECT_LE(f.Speed, 0);
  EXPECT_GT(f.Speed, -0.02f);
  const vec3 stopped = f.transform().position();
  frames(kSecond);
  EXPECT_NEAR(glm::distance(f.transform().position(), stopped), 0, 1e-3f);

  // A new helicopter: it turns to face it again, but never speeds up.
  heliGone();
  heliAt({10000, 0, 0});
  frames(4 * kSecond);
  EXPECT_NEAR(math::angle(f.transform().forward(), math::kRight), 0, 1);
  EXPECT_LE(f.Speed, 0);
}

TEST_F(FlightTest, WithoutHelicopterOrTargetAUnitHoldsStillInEitherMode) {
  auto& facing = flyer({5, 0, 5}, 30, false, 8);
  auto& following = flyer({-5, 0, 5}, 0, true);
  frames(2 * kSecond);
  EXPECT_EQ(facing.transform().position(), vec3(5, 0, 5));
  EXPECT_NEAR(math::angle(facing.transform().rotation(), math::euler(0, 30, 0)), 0, 1e-3f);
  // No roam point: the marker stays 30 ahead and the follower closes in on it, nothing more.
  ASSERT_NE(following.marker(), nullptr);
  EXPECT_EQ(following.marker()->transform().position(), vec3(-5, 0, 35));
  frames(6 * kSecond);
  EXPECT_NEAR(glm::distance(following.transform().position(), vec3(-5, 0, 35)), 0, 0.05f);
  for (const vec3& p : {facing.transform().position(), following.transform().position(),
                        following.dir, following.currentVelocity})
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

// ---- follow mode ------------------------------------------------------------------------------

struct TiltCase {
  const char* name;
  vec3 marker;  // from the unit
  float pitch, roll;
};

void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.name; }

class FollowTilt : public FlightTest, public ::testing::WithParamInterface<TiltCase> {};

// Pitch only while the marker lies ahead, roll by its side, and never a turn of the heading.
TEST_P(FollowTilt, TiltsByTheDirectionOfTheMarker) {
  const TiltCase& c = GetParam();
  auto& f = flyer(vec3(0), 0, true);
  f.drag = 400;  // slow enough that it is still far from the marker when the tilt has settled
  frame();
  f.marker()->transform().setPosition(c.marker);
  frames(2 * kSecond);
  const vec3 e = signedEuler(f.transform().rotation());
  EXPECT_NEAR(e.x, c.pitch, 0.05f);
  EXPECT_NEAR(e.y, 0, 0.05f);
  EXPECT_NEAR(e.z, c.roll, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    FlyingEnemyMovement, FollowTilt,
    ::testing::Values(TiltCase{"AheadRightPitchesAndRollsRight", {30, 0, 40}, 12, -15},
                      TiltCase{"StraightAheadOnlyPitches", {0, 0, 50}, 15, 0},
                      TiltCase{"BehindLeftOnlyRolls", {-30, 0, -40}, 0, 15},
                      TiltCase{"StraightBehindStaysLevel", {0, 0, -50}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightTest, FollowerChasesTheMarkerWithCriticalDamping) {
  auto& f = flyer(vec3(0), 0, true);
  frame();
  f.marker()->transform().setPosition({20, 0, 0});
  frames(kSecond);
  const float x = f.transform().position().x;
  EXPECT_GT(x, 10);
  EXPECT_LT(x, 20) << "no overshoot";
  // The drift a wreck would take: what is left to go, scaled by drag / 10 and the step.
  EXPECT_NEAR(f.dir.x, (20 - x) * 2 / 64, 1e-4f);
}

TEST_F(FlightTest, WanderPointsStayInTheAreaAroundTheRoamPointAtHeightZero) {
  roamPoint({7, 3, 50});
  auto& f = flyer(vec3(0), 0, true);
  frame();
  vec3 lo(1e9f), hi(-1e9f);
  for (int k = 0; k < 4000; ++k) {
    const vec3 p = f.RandomizeMovement();
    EXPECT_EQ(f.randomPos, p);
    EXPECT_EQ(p.y, 0);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  EXPECT_EQ(lo.x, 7 - 30);
  EXPECT_EQ(hi.x, 7 + 29);
  EXPECT_EQ(lo.z, 50 - 10);
  EXPECT_EQ(hi.z, 50 + 29);
}

TEST_F(FlightTest, AboutOnceASecondTheMarkerSetsOffForANewWanderPoint) {
  roamPoint({0, 0, 0});
  auto& f = flyer({0, 0, -200}, 0, true);
  frame();
  int draws = 0;
  vec3 last = f.randomPos;
  for (int k = 0; k < 5 * kSecond; ++k) {
    frame();
    if (f.randomPos != last) ++draws;
    last = f.randomPos;
  }
  EXPECT_GE(draws, 4);
  EXPECT_LE(draws, 6);
  // The marker runs a 64th of the remaining way per step toward the point it was given.
  const vec3 m = f.marker()->transform().position();
  EXPECT_LT(glm::distance(m, f.randomPos), 60);
  EXPECT_GT(m.z, -100) << "it left its place 30 ahead of the unit at -200";
}

TEST_F(FlightTest, FacingUnitsWanderTooWithoutBeingSteered) {
  roamPoint({0, 0, 0});
  heliAt({0, 0, 10000});
  auto& f = flyer(vec3(0), 0, false, 6);
  frames(2 * kSecond);
  EXPECT_NE(f.randomPos, vec3(0));
  EXPECT_NEAR(f.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(f.transform().position().z, 12, 0.01f);
}

TEST_F(FlightTest, WokenAgainItFindsItsMarkerThirtyUnitsStraightAhead) {
  auto& f = flyer(vec3(0), 0, true);
  frames(8);
  f.setEnabled(false);
  f.transform().setPosition({4, 0, 100});
  f.transform().setRotation(math::euler(0, 90, 0));
  frames(8);
  f.setEnabled(true);
  EXPECT_NEAR(glm::distance(f.marker()->transform().position(), vec3(34, 0, 100)), 0, 1e-3f);
}

// ---- the roam point ---------------------------------------------------------------------------

TEST_F(FlightTest, RoamPointKeepsUnderTheHelicopterAndAheadOfTheCamera) {
  auto& cam = world.createObject("CameraPersp");
  cam.tag = "MainCamera";
  cam.addComponent<engine::Camera>();
  cam.transform().setPosition({0, 30, -20});
  auto& roam = roamPoint({2, 4, 40});
  frame();
  EXPECT_EQ(EnemyAircraftRoamPoint::i.get(), &roam);
  EXPECT_EQ(roam.transform().position(), vec3(2, 4, 40)) << "no helicopter: it stands still";
  EXPECT_EQ(roam.cameraOffset(), vec3(2, -26, 60));

  heliAt({-6, 0, 12});
  cam.transform().setPosition({1, 30, 100});
  frame();
  EXPECT_EQ(roam.transform().position(), vec3(-6, 4, 160));
}

}  // namespace
}  // namespace enemy_testing
