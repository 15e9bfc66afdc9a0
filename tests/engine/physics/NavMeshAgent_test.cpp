// The navigation agent walking over uneven terrain.
#include "engine/physics/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/Terrain.h"

namespace engine {
namespace {

// Drives navigation agents over a generated terrain by stepping the world at 60 frames a second
// and reading back their positions. The constructor builds the height map first, then each test
// places a walker, runs a frame and asks for a destination. The tests follow the walk to its end,
// a halt and restart, a target that moves every frame, and requests that must be refused because
// one end lies off the terrain.
class Agents : public ::testing::Test {
 protected:
  // 60 x 60 at (-30, 2, -30): two gentle hills to walk over and a steep peak in the middle
  // to walk around.
  Agents() {
    GameObject& land = world.createObject("Land");
    land.transform().setPosition(vec3(-30, 2, -30));
    terrain = &land.addComponent<Terrain>();
    // 61 samples across 60 units put one sample on each unit, so x and z in the loops are also
    // distances from the terrain's corner.
    const int n = 61;
    std::vector<float> h(n * n);
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        // A cosine mound: full height at the centre, half of it at d = r / 2, and zero at d = r,
        // where it meets the flat ground without a step.
        auto bump = [&](float cx, float cz, float r, float height) {
          const float d = glm::length(vec2(x - cx, z - cz));
          return d < r ? height * 0.5f * (1 + std::cos(math::kPi * d / r)) : 0.0f;
        };
        // Heights are fractions of the terrain's 20 units, so the hills rise 3 and 4 units and the
        // peak 20. At their steepest the hills slope about 21 and 24 degrees and the peak about
        // 81. The peak's centre (30, 30) falls on the world's x = z = 0.
        h[z * n + x] = bump(15, 20, 12, 0.15f) + bump(45, 42, 14, 0.2f) + bump(30, 30, 5, 1.0f);
      }
    terrain->setHeights(n, vec3(60, 20, 60), std::move(h));
  }

  NavMeshAgent& agentAt(const vec3& p) {
    GameObject& o = world.createObject("Walker");
    o.transform().setPosition(p);
    return o.addComponent<NavMeshAgent>();
  }
  // Sampled heights are relative to the terrain object, which stands at y = 2, so its own y has to
  // be added.
  float ground(const vec3& p) const { return terrain->sampleHeight(p) + terrain->position().y; }

  World world;
  Terrain* terrain = nullptr;
};

TEST_F(Agents, WalksAroundThePeakOnTheGroundAndStopsAtTheDestination) {
  ASSERT_NE(terrain->navMesh(), nullptr);
  EXPECT_GT(terrain->navMesh()->polyCount(), 1);
  // The start hangs well above the ground, and the straight line to the target runs almost through
  // the peak, so the agent has to settle onto the surface and take a detour.
  NavMeshAgent& agent = agentAt(vec3(-20, 40, 0));
  agent.speed = 6;
  const vec3 target(20, 0, 1);
  world.frame(1 / 60.0f);
  ASSERT_TRUE(agent.setDestination(target));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_GT(agent.remainingDistance(), 40);
  Transform& t = agent.transform();
  float closestToPeak = 1e9f, fastest = 0;
  // The limit is 30 seconds. At speed 6 that is enough for 180 units, so a run that uses it up has
  // not arrived, and the checks below fail.
  for (int frame = 0; frame < 60 * 30 && agent.remainingDistance() > 0; ++frame) {
    world.frame(1 / 60.0f);
    const vec3 p = t.position();
    ASSERT_NEAR(p.y, ground(p), 1e-3) << "frame " << frame;
    closestToPeak = std::min(closestToPeak, glm::length(vec2(p.x, p.z)));
    fastest = std::max(fastest, glm::length(agent.velocity()));
  }
  const vec3 end = t.position();
  EXPECT_NEAR(end.x, target.x, 0.05f);
  EXPECT_NEAR(end.z, target.z, 0.05f);
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0);
  EXPECT_EQ(agent.velocity(), vec3(0));
  EXPECT_GT(closestToPeak, 2.5f);  // the peak's steep flanks are not walkable
  EXPECT_LE(fastest, agent.speed + 1e-3f);
  // Facing the way it walked (along +x at the end, give or take the last turn).
  EXPECT_GT((t.rotation() * math::kForward).x, 0.5f);
}

TEST_F(Agents, StoppingDistanceAndIsStopped) {
  NavMeshAgent& agent = agentAt(vec3(-20, 0, -20));
  agent.stoppingDistance = 3;
  world.frame(1 / 60.0f);
  ASSERT_TRUE(agent.setDestination(vec3(-20, 0, 10)));
  for (int i = 0; i < 60; ++i) world.frame(1 / 60.0f);
  const vec3 mid = agent.transform().position();
  EXPECT_GT(mid.z, -20 + 1);
  agent.setIsStopped(true);
  for (int i = 0; i < 120; ++i) world.frame(1 / 60.0f);
  const vec3 halted = agent.transform().position();
  EXPECT_LT(glm::length(agent.velocity()), 1e-4f);
  // The halt was given two seconds to take effect; this extra half second shows that the agent
  // does not creep afterwards.
  for (int i = 0; i < 30; ++i) world.frame(1 / 60.0f);
  EXPECT_NEAR(glm::length(agent.transform().position() - halted), 0, 1e-4);
  agent.setIsStopped(false);
  for (int i = 0; i < 60 * 20; ++i) world.frame(1 / 60.0f);
  const vec3 end = agent.transform().position();
  // The destination is (-20, 10) in x and z, so this is the flat distance left to it, which should
  // equal the stopping distance.
  EXPECT_NEAR(glm::length(vec2(end.x + 20, end.z - 10)), 3, 0.3f);
  EXPECT_LE(agent.remainingDistance(), 3.0f);
}

TEST_F(Agents, DestinationsFollowAMovingTarget) {
  NavMeshAgent& agent = agentAt(vec3(-20, 0, 20));
  agent.speed = 4;
  world.frame(1 / 60.0f);
  // A target flying above the ground, moving every frame, as a chaser would see it.
  for (int i = 0; i < 60 * 15; ++i) {
    // The target moves one unit a second along both x and z, about 1.4 units a second in all,
    // which an agent at speed 4 can keep up with. Setting a new destination every frame must not
    // hold the agent back.
    const float s = i / 60.0f;
    agent.setDestination(vec3(-20 + s, 25, 20 - s));
    world.frame(1 / 60.0f);
  }
  const vec3 p = agent.transform().position();
  EXPECT_NEAR(p.x, -20 + 15, 0.5f);
  EXPECT_NEAR(p.z, 20 - 15, 0.5f);
  EXPECT_NEAR(p.y, ground(p), 1e-3);
}

TEST_F(Agents, NoTerrainUnderItMeansNoPath) {
  NavMeshAgent& agent = agentAt(vec3(500, 0, 500));
  world.frame(1 / 60.0f);
  EXPECT_FALSE(agent.setDestination(vec3(0)));
  EXPECT_FALSE(agent.hasPath());
  world.frame(1 / 60.0f);
  // A refused destination leaves the agent exactly where it was placed, its height included.
  EXPECT_EQ(agent.transform().position(), vec3(500, 0, 500));
  NavMeshAgent& onLand = agentAt(vec3(-20, 0, -20));
  world.frame(1 / 60.0f);
  EXPECT_FALSE(onLand.setDestination(vec3(500, 0, 500)));  // far off the mesh
}

}  // namespace
}  // namespace engine
