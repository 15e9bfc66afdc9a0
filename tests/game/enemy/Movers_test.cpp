// The smaller movers: a timed constant move and spin, keeping to the ground, and chasing the
// player over the navigation mesh.
#include <cmath>

#include "EnemyPartsFixture.h"
#include "engine/math/Math.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "game/enemy/EnemyMovement.h"
#include "game/enemy/LinearMove2.h"
#include "game/enemy/StickToSurface.h"

namespace enemy_testing {
namespace {

using engine::vec3;
namespace math = engine::math;

class MoversTest : public EnemyPartsTest {
 protected:
  template <class T>
  T& on(const vec3& p) {
    auto& o = world.createObject("Mover");
    o.transform().setPosition(p);
    return o.addComponent<T>();
  }
  // Ground over -50..50 at height top at x = 0, rising by slope per unit of x.
  void ground(float top, float slope = 0) {
    auto& o = world.createObject("Ground");
    // The heightmap spans 100 units and its middle sample lies at x = 0. Every sample carries an
    // extra 10 units that the object's position takes off again, so a falling slope still has room
    // above zero. With slope 0.2 and top 0 the object sits at y = -20 and the three columns store
    // 0.1, 0.2 and 0.3, which puts the ground at -10, 0 and 10.
    o.transform().setPosition(vec3(-50, top - 50 * slope - 10, -50));
    std::vector<float> heights;
    for (int z = 0; z < 3; ++z)
      for (int x = 0; x < 3; ++x) heights.push_back((10 + 50.0f * slope * x) / 100);
    o.addComponent<engine::Terrain>().setHeights(3, vec3(100, 100, 100), std::move(heights));
    o.addComponent<engine::TerrainCollider>();
  }
};

TEST_F(MoversTest, LinearMove2DrivesAHalfCircleInTwoSecondsAndStops) {
  auto& m = on<LinearMove2>(vec3(0));
  m.speed = vec3(0, 0, 5);
  m.rot = vec3(0, 90, 0);
  world.frame(0);
  frames(64);
  // A quarter circle of radius 10 / pi: from the origin facing +z, turning toward +x.
  const float r = 10 / math::kPi;
  // Moving at 5 units a second while turning 90 degrees a second gives the radius 5 / (pi / 2).
  // The tolerance leaves room for the arc being walked in 64 straight steps.
  EXPECT_NEAR(glm::length(m.transform().position() - vec3(r, 0, r)), 0, 0.1f);
  frames(64);
  EXPECT_NEAR(glm::length(m.transform().position() - vec3(2 * r, 0, 0)), 0, 0.15f);
  // The test sets no duration, so the stop after two seconds comes from the mover's own default.
  EXPECT_FALSE(m.enabled());
  const vec3 at = m.transform().position();
  frames(10);
  EXPECT_EQ(m.transform().position(), at);
}

TEST_F(MoversTest, StickToSurfaceSettlesOntoTheGroundAtItsRate) {
  ground(0);
  auto& s = on<StickToSurface>(vec3(3, 1, 3));
  world.frame(0);
  frame();
  EXPECT_TRUE(s.grounded);
  // The ground point is known after one frame, while the body closes the gap gradually: it starts
  // one unit up and drops 5 / 64, to about 0.922.
  EXPECT_NEAR(s.posCur.y, 0, 1e-4);
  EXPECT_NEAR(s.transform().position().y, 1 - 5 * kStep, 1e-4);
  frames(64 * 3);
  EXPECT_NEAR(s.transform().position().y, 0, 1e-3);
}

TEST_F(MoversTest, StickToSurfaceTiltsToTheSlope) {
  const float slope = std::tan(10 * math::kDeg2Rad);
  ground(0, slope);
  auto& s = on<StickToSurface>(vec3(0, 0.5f, 0));
  world.frame(0);
  frames(64 * 3);
  EXPECT_TRUE(s.grounded);
  EXPECT_NEAR(math::angle(s.transform().up(), vec3(-slope, 1, 0)), 0, 0.1f);
  // Compared with the ground under wherever the body ended up, so sideways drift while it tilts
  // does not matter.
  EXPECT_NEAR(s.transform().position().y, s.transform().position().x * slope, 0.01f);
}

TEST_F(MoversTest, StickToSurfaceSinksAndRightsItselfWithoutGround) {
  auto& s = on<StickToSurface>(vec3(0, 10, 0));
  s.transform().setRotation(math::euler(30, 0, 0));
  world.frame(0);
  frames(64);
  EXPECT_FALSE(s.grounded);
  EXPECT_NEAR(s.transform().position().y, 10 - 5, 1e-3) << "about alignSpeedMult units a second";
  EXPECT_LT(math::angle(s.transform().rotation(), math::kIdentity), 30 * std::exp(-1.0f) * 1.1f);
  // Never more than one unit a frame, however large the frame.
  s.alignSpeedMult = 100;
  // A rate of 100 over 0.1 s would be ten units, yet the body goes only from 5 to 4.
  frame(0.1f);
  EXPECT_NEAR(s.transform().position().y, 4, 1e-3);
}

TEST_F(MoversTest, EnemyMovementChasesThePlayer) {
  auto& land = world.createObject("Land");
  land.transform().setPosition(vec3(-30, 0, -30));
  land.addComponent<engine::Terrain>().setHeights(9, vec3(60, 5, 60), std::vector<float>(81, 0));
  auto& player = world.createObject("Heli");
  player.tag = "Player";
  player.transform().setPosition(vec3(15, 8, 10));

  auto& o = world.createObject("Chaser");
  o.transform().setPosition(vec3(-15, 0, -10));
  auto& agent = o.addComponent<engine::NavMeshAgent>();
  agent.speed = 10;
  auto& chase = o.addComponent<EnemyMovement>();
  // Both references are checked before any frame has run, so the tagged player and the agent have
  // to exist before the chaser component is added.
  EXPECT_EQ(chase.player.get(), &player);
  EXPECT_EQ(chase.nav.get(), &agent);
  frames(64 * 8);
  // Only x and z are compared because the player hovers at 8 above flat land. The way is about 36
  // units, under four seconds at speed 10, so eight seconds leave ample slack.
  EXPECT_LT(
      glm::length(engine::vec2(o.transform().position().x - 15, o.transform().position().z - 10)),
      1.0f);

  // The player moves: the agent follows.
  player.transform().setPosition(vec3(-10, 8, 15));
  frames(64 * 8);
  EXPECT_LT(
      glm::length(engine::vec2(o.transform().position().x + 10, o.transform().position().z - 15)),
      1.0f);
}

}  // namespace
}  // namespace enemy_testing
