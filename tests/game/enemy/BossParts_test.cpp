// The boss's rockets (frozen while the boss sleeps, a start delay that counts only while the
// helicopter lives, the glide in an arc to the launch point, the straight flight and its end)
// and the aimers that keep guns turned toward the helicopter.
#include <cmath>

#include "EnemyPartsFixture.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemy/AutoAim.h"
#include "game/enemy/BossRocket.h"
#include "game/enemy/UnitOnScreen.h"

namespace enemy_testing {
namespace {

using engine::vec3;
namespace math = engine::math;

class BossRocketTest : public EnemyPartsTest {
 protected:
  BossRocketTest() {
    auto& boss = world.createObject("BOSS");
    unit = &boss.addComponent<UnitOnScreen>();
    auto& launch = world.createObject("Launch");
    aim = &launch.transform();
  }

  // A rocket at p facing along facing, its look switched off until launch.
  BossRocket& rocket(vec3 p, vec3 launchPoint, float delay = 0, vec3 facing = math::kForward) {
    aim->setPosition(launchPoint);
    auto& o = world.createUnborn("Rocket");
    o.transform().setPosition(p);
    o.transform().setForward(facing);
    auto& look = world.createUnborn("Look", &o.transform());
    auto& mesh = look.addComponent<engine::MeshRenderer>();
    mesh.setEnabled(false);
    auto& r = o.addComponent<BossRocket>();
    r.mainVehicle = unit;
    r.aim = aim;
    r.startDelay = delay;
    world.bringToLife(o);
    return r;
  }
  static bool lookShows(BossRocket& r) {
    return r.transform().child(0)->gameObject().getComponent<engine::MeshRenderer>()->enabled();
  }

  UnitOnScreen* unit = nullptr;
  engine::Transform* aim = nullptr;
};

TEST_F(BossRocketTest, EverythingWaitsWhileTheBossSleeps) {
  heliAt({0, 0, -50});
  auto& delayed = rocket({10, 0, 0}, {0, 0, 20}, 2);
  auto& ready = rocket({10, 0, 0}, {10, 0, 0.1f});
  frames(64);
  EXPECT_EQ(delayed.startDelay, 2);
  EXPECT_EQ(delayed.transform().position(), vec3(10, 0, 0));
  EXPECT_FALSE(ready.hasLaunched);
}

TEST_F(BossRocketTest, TheStartDelayCountsOnlyWhileTheHelicopterLives) {
  unit->visible = true;
  auto& r = rocket({10, 0, 0}, {0, 0, 20}, 1);
  frames(32);
  EXPECT_EQ(r.startDelay, 1) << "no helicopter";
  heliAt({0, 0, -50});
  Heli::i->dead = true;
  frames(32);
  EXPECT_EQ(r.startDelay, 1) << "the helicopter is falling";
  Heli::i->dead = false;
  frames(32);
  EXPECT_NEAR(r.startDelay, 0.5f, 1e-5f);
  EXPECT_EQ(r.transform().position(), vec3(10, 0, 0)) << "no glide while counting down";
}

TEST_F(BossRocketTest, WithoutADelayItGlidesInAnArcAboutTheOriginWhateverTheHelicopter) {
  unit->visible = true;
  auto& r = rocket({10, 0, 0}, {0, 0, 20});
  frame();
  // A 32nd of the way by angle and by length: off the straight line between the two.
  const vec3 p = r.transform().position();
  EXPECT_NEAR(glm::length(p), 10 + 10.0f / 32, 1e-3f);
  EXPECT_NEAR(math::angle(p, math::kRight), 90.0f / 32, 1e-2f);
  EXPECT_EQ(r.transform().rotation(), math::lookRotation(math::kForward)) << "no helicopter";
  EXPECT_FALSE(r.hasLaunched);

  int frames = 0;
  while (!r.hasLaunched && frames < 64 * 10) frame(), ++frames;
  ASSERT_TRUE(r.hasLaunched) << "it still ends at the launch point";
  EXPECT_GT(frames, 64);
}

TEST_F(BossRocketTest, GlidingItTurnsTowardTheHelicopterAndFiresAlongThatFacing) {
  unit->visible = true;
  heliAt({60, 0, 20});
  auto& r = rocket({0, 0, 0}, {0, 0, 20});
  // Glide until the launch: the facing is then close to the helicopter's direction.
  while (!r.hasLaunched) frame();
  const vec3 heading = r.transform().forward();
  EXPECT_LT(math::angle(heading, vec3(60, 0, 20) - r.transform().position()), 30);
  // Launched, it no longer steers, whatever the helicopter does.
  Heli::i->transform().setPosition({-60, 0, 0});
  const vec3 from = r.transform().position();
  frames(32);
  EXPECT_NEAR(math::angle(r.transform().forward(), heading), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(r.transform().position(), from + heading * 50.0f), 0, 1e-2f);
}

TEST_F(BossRocketTest, AtItsLaunchPointItFiresInTheFirstFrameAlongItsPlacedFacingAndEndsAfter3s) {
  unit->visible = true;
  heliAt({0, 0, -50});
  const vec3 facing = math::normalize(vec3(1, 0, 1));
  auto& r = rocket({0, 0, 0}, {0, 0, 0.3f}, 0.5f, facing);
  const engine::Ref<engine::GameObject> self = &r.gameObject();
  frames(32);  // the countdown
  EXPECT_FALSE(r.hasLaunched);
  EXPECT_FALSE(lookShows(r));
  frame();
  ASSERT_TRUE(r.hasLaunched);
  EXPECT_TRUE(lookShows(r));
  EXPECT_NEAR(glm::distance(r.transform().position(), facing * (100.0f / 64)), 0, 1e-4f)
      << "flew at 100 per second along its own facing, without a glide";
  frames(3 * 64 - 2);
  EXPECT_TRUE(self.alive());
  frames(2);
  EXPECT_FALSE(self.alive()) << "3 s after its first flight frame";
}

TEST_F(BossRocketTest, ABossThatIsGoneFreezesItsRockets) {
  unit->visible = true;
  auto& r = rocket({10, 0, 0}, {0, 0, 20});
  engine::destroy(unit->gameObject());
  frame();  // the boss goes at the end of this frame
  const vec3 left = r.transform().position();
  frames(8);
  EXPECT_EQ(r.transform().position(), left);
}

// ---- aimers -----------------------------------------------------------------------------------

struct AimCase {
  const char* name;
  float rotationSpeed;
  bool heli;
  float turnLeftAfterAFrame;  // fraction of the starting angle
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class AimerTurn : public EnemyPartsTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimerTurn, TurnsByItsRateTowardTheHelicopterOrBackToTheAxes) {
  const AimCase& c = GetParam();
  auto& o = world.createUnborn("Gun");
  o.transform().setPosition({0, 5, 0});
  o.transform().setRotation(math::euler(0, 90, 0));
  o.addComponent<AutoAim>().rotationSpeed = c.rotationSpeed;
  world.bringToLife(o);
  if (c.heli) heliAt({0, 5, -40});  // straight behind it: 90 degrees away, as the axes are
  const engine::quat goal = c.heli ? math::lookRotation({0, 0, -1}) : math::kIdentity;
  frame();
  EXPECT_NEAR(math::angle(o.transform().rotation(), goal), 90 * c.turnLeftAfterAFrame, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    AutoAim, AimerTurn,
    ::testing::Values(AimCase{"RateZeroNeverTurns", 0, true, 1},
                      AimCase{"RateTimesFrameOfOneTurnsFullyAtOnce", 64, true, 0},
                      AimCase{"RateAboveOneFrameTurnsFullyAtOnce", 200, true, 0},
                      AimCase{"TurnsByRateTimesFrameTime", 16, true, 0.75f},
                      AimCase{"WithoutHelicopterHalfRateBackToTheAxes", 16, false, 0.875f},
                      AimCase{"WithoutHelicopterRateZeroStays", 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enemy_testing
