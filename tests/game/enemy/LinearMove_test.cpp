// The ground vehicle: its sampled Bezier path over the terrain, driving it point by point,
// heading along it on the ground, stopping short of the end, its effects and its end marker.
#include "game/enemy/LinearMove.h"

#include <cmath>

#include "EnemyPartsFixture.h"
#include "engine/math/Math.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace enemy_testing {
namespace {

using engine::vec3;
namespace math = engine::math;

class LinearMoveTest : public EnemyPartsTest {
 protected:
  // 200 x 200 ground at (-100, 3, -100) with a hill under the path and a gentle tilt along z.
  engine::Terrain& ground() {
    auto& o = world.createObject("Ground");
    o.tag = "Ground";
    o.transform().setPosition(vec3(-100, 3, -100));
    auto& t = o.addComponent<engine::Terrain>();
    const int n = 65;
    std::vector<float> h(n * n);
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        const float d = glm::length(engine::vec2(x - 36, z - 40));
        h[z * n + x] = 0.002f * z + (d < 12 ? 0.4f * 0.5f * (1 + std::cos(math::kPi * d / 12)) : 0);
      }
    t.setHeights(n, vec3(200, 10, 200), std::move(h));
    o.addComponent<engine::TerrainCollider>();
    return t;
  }
  float groundY(engine::Terrain& t, const vec3& p) const {
    return t.sampleHeight(p) + t.transform().position().y;
  }

  // A vehicle at start driving to end (relative to start) through two control points.
  LinearMove& vehicle(const vec3& start, const vec3& end, const vec3& c1, const vec3& c2,
                      engine::Terrain* surface) {
    auto& o = world.createUnborn("Tank");
    o.transform().setPosition(start);
    LinearMove& m = o.addComponent<LinearMove>();
    m.surface = surface;
    auto& marker = world.createUnborn("End", &o.transform());
    marker.transform().setLocalPosition(end);
    m.target = &marker.transform();
    for (const vec3& c : {c1, c2}) {
      auto& w = world.createObject("Waypoint");
      w.transform().setPosition(c);
      m.waypoints.emplace_back(&w.transform());
    }
    return m;
  }
  void live(LinearMove& m) {
    world.bringToLife(m.gameObject());
    world.frame(0);
  }
};

TEST_F(LinearMoveTest, CubicCurveIsTheBernsteinForm) {
  const vec3 p0(0, 0, 0), p1(10, 5, 0), p2(10, -5, 20), p3(0, 2, 30);
  for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.98f, 1.0f}) {
    const float u = 1 - t;
    const vec3 b = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    EXPECT_NEAR(glm::length(LinearMove::CubicCurve(p0, p1, p2, p3, t) - b), 0, 1e-4) << t;
  }
}

TEST_F(LinearMoveTest, SamplesNinetyNinePointsOnTheGroundEndingShortOfTheMarker) {
  engine::Terrain& land = ground();
  const vec3 start(0, 50, -40), c1(30, 0, -10), c2(-20, 0, 20);
  LinearMove& m = vehicle(start, vec3(5, 0, 90), c1, c2, &land);
  live(m);

  // Snapped onto the ground first; the path starts there.
  const vec3 snapped(0, groundY(land, start) + 0.1f, -40);
  ASSERT_EQ(m._allPositions.size(), 99u);
  EXPECT_NEAR(glm::length(m._allPositions[0] - snapped), 0, 1e-4);
  // The marker, detached where it stood once the vehicle had settled on the ground.
  const vec3 end = m.target->position();
  EXPECT_EQ(m.target->parent(), nullptr);
  EXPECT_NEAR(glm::length(end - vec3(5, snapped.y, 50)), 0, 1.0f);
  for (int i = 1; i < 99; i += 7) {
    const vec3 onCurve = LinearMove::CubicCurve(snapped, c1, c2, end, i / 100.0f);
    const vec3 p = m._allPositions[i];
    EXPECT_NEAR(p.x, onCurve.x, 1e-3) << i;
    EXPECT_NEAR(p.z, onCurve.z, 1e-3) << i;
    EXPECT_NEAR(p.y, groundY(land, p) + 0.1f, 1e-3) << i;
  }
  EXPECT_NEAR(m._allPositions.back().z, LinearMove::CubicCurve(snapped, c1, c2, end, 0.98f).z,
              1e-3);

  EXPECT_FLOAT_EQ(m.rotationSpeed, 3);
  EXPECT_EQ(m.currentVelocity, vec3(0, 0, 15));
  EXPECT_TRUE(m.enabled());
}

TEST_F(LinearMoveTest, WithoutASurfaceThePathKeepsTheCurvesHeights) {
  LinearMove& m = vehicle(vec3(0, 5, 0), vec3(0, 10, 40), vec3(0, 0, 10), vec3(0, 20, 30), nullptr);
  live(m);
  EXPECT_EQ(m.transform().position(), vec3(0, 5, 0));
  ASSERT_EQ(m._allPositions.size(), 99u);
  const vec3 mid =
      LinearMove::CubicCurve(vec3(0, 5, 0), vec3(0, 0, 10), vec3(0, 20, 30), vec3(0, 15, 40), 0.5f);
  EXPECT_NEAR(glm::length(m._allPositions[50] - mid), 0, 1e-4);
}

TEST_F(LinearMoveTest, DrivesThePathOnTheGroundAndStopsWithinReachOfTheSecondToLastPoint) {
  engine::Terrain& land = ground();
  LinearMove& m =
      vehicle(vec3(0, 10, -60), vec3(-10, 0, 100), vec3(20, 0, -30), vec3(-20, 0, 0), &land);
  m.movementSpeed = 12;
  live(m);

  float fastest = 0;
  vec3 last = m.transform().position();
  int frameCount = 0;
  for (; frameCount < 64 * 30 && m.active; ++frameCount) {
    frame();
    const vec3 p = m.transform().position();
    fastest = std::max(fastest, glm::length(p - last) / kStep);
    last = p;
    if (frameCount > 10 && m._counter > 2) {
      // On the ground, heading along the path (forward toward the point being driven to).
      EXPECT_NEAR(p.y, groundY(land, p) + 0.1f, 0.35f) << frameCount;
    }
  }
  ASSERT_FALSE(m.active) << "the vehicle reaches the end within 30 s";
  EXPECT_EQ(m._counter, 98);
  EXPECT_LT(math::distance(m.transform().position(), m._allPositions[97]), 1.0f);
  EXPECT_GT(math::distance(m.transform().position(), m._allPositions[98]), 0.1f);
  EXPECT_LE(fastest, 12 * 1.01f);
  // About the path's length at the top speed.
  float length = 0;
  for (size_t i = 1; i < 98; ++i)
    length += math::distance(m._allPositions[i - 1], m._allPositions[i]);
  EXPECT_GT(frameCount * kStep, length / 12 * 0.9f);

  // Stopped: nothing moves any more.
  const vec3 stopped = m.transform().position();
  frames(30);
  EXPECT_EQ(m.transform().position(), stopped);
}

TEST_F(LinearMoveTest, HeadsAlongThePathAndTiltsToTheGround) {
  engine::Terrain& land = ground();
  LinearMove& m =
      vehicle(vec3(-60, 0, -70), vec3(120, 0, 0), vec3(-20, 0, -70), vec3(20, 0, -70), &land);
  live(m);
  frames(64 * 3);
  ASSERT_TRUE(m.active);
  // Driving along +x on ground rising gently along z.
  EXPECT_LT(math::angle(m.transform().forward(), vec3(1, 0, 0)), 5);
  const vec3 normal = glm::normalize(vec3(0, 1, -0.002f * 10 * 64 / 200));
  EXPECT_LT(math::angle(m.transform().up(), normal), 1.5f);
}

// A level places the control points as the vehicle's children. While the start-up samples the
// path, each pass turns the vehicle on the ground (toward the world's reference heading, as
// the first point is its own position), and the children swing with it: every pass reads them
// where they stand then, so the path ends on the curve of the points as they end up.
TEST_F(LinearMoveTest, ControlPointsThatTurnWithTheVehicleAreReadInEveryPass) {
  engine::Terrain& land = ground();
  auto& o = world.createUnborn("Truck");
  o.transform().setPosition(vec3(-30, 0, -60));
  o.transform().setEulerAngles(vec3(0, 100, 0));
  LinearMove& m = o.addComponent<LinearMove>();
  m.surface = &land;
  auto& marker = world.createUnborn("PathEnd", &o.transform());
  marker.transform().setLocalPosition(vec3(0, 0, 55));
  m.target = &marker.transform();
  std::vector<engine::Transform*> controls;
  for (const vec3& local : {vec3(-6, 0, 17), vec3(-6, 0, 35)}) {
    auto& c = world.createUnborn("Control", &o.transform());
    c.transform().setLocalPosition(local);
    m.waypoints.emplace_back(&c.transform());
    controls.push_back(&c.transform());
  }
  const vec3 firstControl = controls[0]->position();
  world.bringToLife(o);
  world.frame(1.0f / 60);

  ASSERT_EQ(m._allPositions.size(), 99u);
  const vec3 start = m._allPositions[0];
  ASSERT_GT(glm::length(controls[0]->position() - firstControl), 3.0f)
      << "the start-up turned the vehicle, and its control points with it";
  const vec3 end = m.target->position();
  const vec3 last =
      LinearMove::CubicCurve(start, controls[0]->position(), controls[1]->position(), end, 0.98f);
  EXPECT_NEAR(m._allPositions.back().x, last.x, 0.3f);
  EXPECT_NEAR(m._allPositions.back().z, last.z, 0.3f);
}

TEST_F(LinearMoveTest, WhileDormantItStaysPut) {
  engine::Terrain& land = ground();
  LinearMove& m = vehicle(vec3(0, 0, -60), vec3(0, 0, 80), vec3(0, 0, -40), vec3(0, 0, 0), &land);
  m.active = false;
  live(m);
  const vec3 at = m.transform().position();
  frames(20);
  EXPECT_EQ(m.transform().position(), at);
  m.active = true;
  frames(20);
  EXPECT_GT(m.transform().position().z, at.z + 1);
}

TEST_F(LinearMoveTest, AMarkerAtTheVehiclesOriginSwitchesItOffKeepingItsHeading) {
  engine::Terrain& land = ground();
  LinearMove& m = vehicle(vec3(10, 20, 10), vec3(0), vec3(30, 0, 10), vec3(30, 0, 40), &land);
  m.gameObject().transform().setRotation(math::euler(0, 70, 0));
  live(m);
  EXPECT_FALSE(m.enabled());
  EXPECT_EQ(m.target->parent(), &m.transform()) << "the marker stays a child";
  EXPECT_EQ(m._allPositions.size(), 99u) << "the path is still built";
  // Tilted onto the ground under it, still facing 70 degrees round.
  EXPECT_NEAR(math::angle(m.transform().forward(), math::euler(0, 70, 0) * vec3(0, 0, 1)), 0, 3);
  const vec3 at = m.transform().position();
  frames(20);
  EXPECT_EQ(m.transform().position(), at);
}

TEST_F(LinearMoveTest, TrailEffectsAndTracksFollowDriving) {
  engine::Terrain& land = ground();
  LinearMove& m = vehicle(vec3(0, 0, -60), vec3(0, 0, 60), vec3(0, 0, -40), vec3(0, 0, -20), &land);
  auto& dust = world.createUnborn("Dust", &m.transform()).addComponent<engine::ParticleSystem>();
  dust.playOnAwake = false;
  dust.duration = 0.5f;
  auto& track = world.createUnborn("Track", &m.transform()).addComponent<engine::TrailRenderer>();
  track.emitting = false;
  m.trail.emplace_back(&dust);
  m.tracks.emplace_back(&track);
  m.active = false;
  live(m);
  frame();
  EXPECT_FALSE(dust.isPlaying());
  EXPECT_FALSE(track.emitting);

  m.active = true;
  frame();
  EXPECT_TRUE(dust.isPlaying());
  EXPECT_TRUE(track.emitting);

  // Destroyed while driving: the effects stay behind for their time, the marker goes.
  engine::Ref<engine::GameObject> marker = &m.target->gameObject();
  engine::Ref<engine::ParticleSystem> dustRef = &dust;
  engine::Ref<engine::TrailRenderer> trackRef = &track;
  engine::destroy(m.gameObject());
  frame();
  EXPECT_FALSE(marker);
  ASSERT_TRUE(dustRef);
  ASSERT_TRUE(trackRef);
  EXPECT_EQ(dustRef->transform().parent(), nullptr);
  EXPECT_EQ(trackRef->transform().parent(), nullptr);
  frames(40);  // past the effect's duration
  EXPECT_FALSE(dustRef);
  EXPECT_TRUE(trackRef);
}

TEST_F(LinearMoveTest, EffectsStopWhenTheVehicleStops) {
  LinearMove& m = vehicle(vec3(0), vec3(0, 0, 10), vec3(0, 0, 3), vec3(0, 0, 6), nullptr);
  auto& dust = world.createUnborn("Dust", &m.transform()).addComponent<engine::ParticleSystem>();
  dust.playOnAwake = false;
  m.trail.emplace_back(&dust);
  live(m);
  frames(3);
  ASSERT_TRUE(dust.isPlaying());
  for (int k = 0; k < 64 * 5 && m.active; ++k) frame();
  ASSERT_FALSE(m.active);
  frame();
  EXPECT_FALSE(dust.isEmitting());
}

TEST_F(LinearMoveTest, WithoutAnEndMarkerItStandsAndKeepsItsState) {
  auto& o = world.createUnborn("Tank");
  o.transform().setPosition(vec3(1, 2, 3));
  LinearMove& m = o.addComponent<LinearMove>();
  live(m);
  frames(10);
  EXPECT_TRUE(m._allPositions.empty());
  EXPECT_TRUE(m.active);
  EXPECT_EQ(o.transform().position(), vec3(1, 2, 3));
}

}  // namespace
}  // namespace enemy_testing
