// Terrain heights from scene-style data, sampling between grid points, and its collider.
#include "engine/physics/Terrain.h"
#include "engine/render/TerrainRenderer.h"

#include "PhysicsTestKit.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"

namespace physics_test {
namespace {

// The tests share one small terrain whose local heights, position and scale all differ, so mixing
// up world and local values shows at once. The numbers expected further down are worked out from
// its nine grid values.
class Terrains : public PhysicsFixture {
 protected:
  // 3 x 3 grid over 10 x 10 at (100, 5, 200), a grid value of 1 being 4 units.
  Terrain& small() {
    GameObject& o = world.createObject("Land");
    o.transform().setPosition(vec3(100, 5, 200));
    auto& t = o.addComponent<Terrain>();
    // Values run along x first, then z, so the entry for point (x, z) is z * 3 + x. Entry 5 holds
    // 1.0, which makes point (2, 1) 1.0 * 4 = 4 units high.
    t.setHeights(3, vec3(10, 4, 10),
                 {0, 0.25f, 0.5f,  //
                  0, 0.5f, 1.0f,   //
                  0.25f, 0.25f, 0});
    return t;
  }
};

TEST_F(Terrains, HeightsAtGridPoints) {
  Terrain& t = small();
  EXPECT_EQ(t.resolution(), 3);
  // Three points span two cells along each side, so a cell is 10 / 2 = 5 units.
  EXPECT_EQ(t.cellSize(), vec2(5, 5));
  EXPECT_FLOAT_EQ(t.heightAt(0, 0), 0);
  EXPECT_FLOAT_EQ(t.heightAt(2, 0), 2);
  EXPECT_FLOAT_EQ(t.heightAt(2, 1), 4);
  EXPECT_FLOAT_EQ(t.heightAt(0, 2), 1);
  EXPECT_FLOAT_EQ(t.heightAt(9, 9), 0);  // clamped to the last point
  EXPECT_FLOAT_EQ(t.minHeight(), 0);
  EXPECT_FLOAT_EQ(t.maxHeight(), 4);
}

struct SampleCase {
  // The name becomes the suffix of the generated test's name, so it has to be unique and made of
  // letters and digits only.
  const char* name;
  float x, z;  // terrain-local
  float height;
};

class Sampling : public Terrains, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(Sampling, IsBilinearAndRelativeToTheTerrain) {
  Terrain& t = small();
  const SampleCase& c = GetParam();
  // The query's own height does not matter, nor does the terrain's.
  EXPECT_NEAR(t.sampleHeight(vec3(100 + c.x, -50, 200 + c.z)), c.height, 1e-5);
}

// CellCentre averages the corners 1, 2, 2 and 4 to 2.25. QuarterCell lies a quarter into its cell
// both ways: the nearer row gives 0.5, the farther one 1, and 0.75 * 0.5 + 0.25 * 1 = 0.625. The
// two outside cases take the height of the nearest edge point, so x = 25 reads like x = 10.
INSTANTIATE_TEST_SUITE_P(Physics, Sampling,
                         ::testing::Values(SampleCase{"GridPoint", 5, 5, 2},
                                           SampleCase{"Corner", 10, 5, 4},
                                           SampleCase{"MidEdge", 7.5f, 0, 1.5f},
                                           SampleCase{"CellCentre", 7.5f, 2.5f, 2.25f},
                                           SampleCase{"QuarterCell", 1.25f, 6.25f, 0.625f},
                                           SampleCase{"FarEdge", 10, 10, 0},
                                           SampleCase{"OutsideClamps", -5, -5, 0},
                                           SampleCase{"OutsideFarClamps", 25, 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Terrains, HillsAndHeightsFromSceneFields) {
  // The object stays unborn while its fields are filled in, and the heights are read only after
  // bringToLife.
  GameObject& o = world.createUnborn("Hills");
  auto& t = o.addComponent<Terrain>();
  // Plays the part of a scene reader: describe() offers each field by name, and an override writes
  // only the names it knows. Whatever is not matched keeps its default.
  struct Loader : Fields {
    void boolean(std::string_view, bool&) override {}
    void integer(std::string_view n, int& v) override {
      // With 21 points over 20 units a cell is 1 unit wide, so grid indices and local coordinates
      // are the same numbers below.
      if (n == "resolution") v = 21;
    }
    void number(std::string_view n, float& v) override {
      if (n == "radius") v = 5;
      if (n == "height") v = 0.5f;
    }
    void text(std::string_view, std::string&) override {}
    void vector2(std::string_view n, vec2& v) override {
      if (n == "center") v = vec2(10, 10);
    }
    void vector3(std::string_view n, vec3& v) override {
      if (n == "size") v = vec3(20, 10, 20);
    }
    void vector4(std::string_view, vec4&) override {}
    void rotation(std::string_view, quat&) override {}
    void color(std::string_view, Color&) override {}
    void reference(std::string_view, RefField&, bool) override {}
    void asset(std::string_view, AssetField&) override {}
    // The list has to be resized before its elements can be visited. Each element comes back
    // through this same loader, which is how the hill gets its center, radius and height. An empty
    // heights list leaves the hill alone to shape the ground.
    void list(std::string_view n, ListField& l) override {
      if (n == "hills") l.resize(1);
      if (n == "heights") l.resize(0);
      for (size_t i = 0; i < l.size(); ++i) l.element(i, *this);
    }
    // Nested objects are described to the same loader, so a field name matches at whatever depth
    // it occurs.
    void nested(std::string_view, void* obj, void (*describe)(void*, Fields&)) override {
      describe(obj, *this);
    }
  } loader;
  t.describe(loader);
  world.bringToLife(o);
  EXPECT_EQ(t.resolution(), 21);
  EXPECT_FLOAT_EQ(t.heightAt(10, 10), 5);                       // the hill's top: 0.5 of 10 units
  EXPECT_FLOAT_EQ(t.heightAt(0, 0), 0);                         // beyond its radius
  // The point lies 2.5 from the centre with a radius of 5, where a half cosine has dropped to 0.5,
  // and 0.5 * 5 = 2.5. It falls between two grid points, whose heights lie equally far above and
  // below that value, so interpolating gives the same result.
  EXPECT_NEAR(t.sampleHeight(vec3(12.5f, 0, 10)), 2.5f, 1e-4);  // half way down its cosine
}

TEST_F(Terrains, BadGridDataIsReportedAndStaysUsable) {
  GameObject& o = world.createObject("Odd");
  auto& t = o.addComponent<Terrain>();
  engine::log::clearCaptured();
  // Two values for nine points: they fill the start of the first row and the remaining points read
  // as 0.
  t.setHeights(3, vec3(10, 1, 10), {1, 1});
  EXPECT_FALSE(engine::log::captured().empty());
  EXPECT_FLOAT_EQ(t.heightAt(1, 0), 1);
  EXPECT_FLOAT_EQ(t.heightAt(2, 2), 0);
  // Cleared again so that the next check cannot pass on the first call's message.
  engine::log::clearCaptured();
  // One point cannot form a cell, so the resolution is raised to 2, and without any values the
  // grid is flat at 0.
  t.setHeights(1, vec3(10, 1, 10), {});
  EXPECT_FALSE(engine::log::captured().empty());
  EXPECT_EQ(t.resolution(), 2);
  EXPECT_FLOAT_EQ(t.sampleHeight(vec3(3, 0, 3)), 0);
}

TEST_F(Terrains, ColliderFollowsTheGridAndCarriesTheTag) {
  Terrain& t = small();
  t.gameObject().tag = "Ground";
  t.gameObject().addComponent<TerrainCollider>();
  struct Probe {
    float x, z;
  };
  // At grid points the surface is the grid; between them the two agree to the diagonal's
  // fold, which these points avoid.
  for (Probe p : {Probe{0.01f, 0.01f}, Probe{5, 5}, Probe{9.99f, 5}, Probe{5, 9.99f},
                  Probe{7.5f, 5}, Probe{2.5f, 5}}) {
    // The ray starts at 50, well above the highest surface point at 5 + 4 = 9, and goes straight
    // down.
    auto hit = Physics::raycast(vec3(100 + p.x, 50, 200 + p.z), vec3(0, -1, 0));
    ASSERT_TRUE(hit) << p.x << "," << p.z;
    // The hit is in world space while sampleHeight leaves out the terrain's own height, so the 5
    // is added back.
    EXPECT_NEAR(hit->point.y, 5 + t.sampleHeight(hit->point), 1e-3) << p.x << "," << p.z;
    EXPECT_EQ(hit->collider->tag(), "Ground");
    EXPECT_GT(hit->normal.y, 0);
  }
  EXPECT_FALSE(Physics::raycast(vec3(120, 50, 200), vec3(0, -1, 0)));  // beside it

  // A new grid reaches the collider.
  t.setHeights(2, vec3(10, 1, 10), {3, 3, 3, 3});
  auto flat = Physics::raycast(vec3(105, 50, 205), vec3(0, -1, 0));
  ASSERT_TRUE(flat);
  // The terrain's 5 plus a grid value of 3 at 1 unit each.
  EXPECT_NEAR(flat->point.y, 8, 1e-3);

  // And a ball dropped on it comes to rest on top.
  GameObject& b = ball("Ball", vec3(105, 12, 205), Body::Dynamic, false);
  b.getComponent<Rigidbody>()->setUseGravity(true);
  // Enough steps for the ball to fall from 12 and settle; its centre then rests half a unit above
  // the surface at 8.
  step(150);
  EXPECT_NEAR(b.transform().position().y, 8.5f, 0.05f);
}

TEST_F(Terrains, MovingTheTerrainObjectMovesItsSurface) {
  Terrain& t = small();
  t.gameObject().addComponent<TerrainCollider>();
  // This step runs with the terrain still in its first place, so what follows tests moving a
  // surface that physics has already simulated.
  step();
  t.transform().setPosition(vec3(0, 0, 0));
  step();
  auto hit = Physics::raycast(vec3(5, 50, 5), vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  // World (5, 5) is now grid point (1, 1), 0.5 * 4 = 2 high, with no terrain height left to add.
  EXPECT_NEAR(hit->point.y, 2, 1e-3);
  EXPECT_NEAR(t.sampleHeight(vec3(5, 0, 5)), 2, 1e-5);
}

}  // namespace
}  // namespace physics_test

// The renderer draws exactly the grid that physics collides with.
TEST(TerrainDrawing, TheRendererOnTheSameObjectMeshesThePhysicsGrid) {
  engine::World world;
  auto& o = world.createObject("Ground");
  auto& terrain = o.addComponent<engine::Terrain>();
  terrain.setHeights(3, {20, 10, 20}, {0, 0, 0, 0, 1, 0, 0, 0, 0});
  auto& drawn = o.addComponent<engine::TerrainRenderer>();
  // Nothing here hands the terrain to the renderer; it finds it on its own object.
  ASSERT_EQ(drawn.source(), &terrain);
  auto mesh = drawn.terrainMesh();
  ASSERT_TRUE(mesh);
  // One vertex for each of the 3 * 3 grid points.
  ASSERT_EQ(mesh->vertices.size(), 9u);
  float top = 0;
  for (auto& v : mesh->vertices) top = std::max(top, v.position.y);
  EXPECT_FLOAT_EQ(top, terrain.heightAt(1, 1));
  // The first vertex was at 0 in the earlier grid and is 0.5 * 10 = 5 in this one, so a mesh kept
  // from before would fail.
  terrain.setHeights(3, {20, 10, 20}, std::vector<float>(9, 0.5f));
  EXPECT_FLOAT_EQ(drawn.terrainMesh()->vertices[0].position.y, 5.0f) << "a changed grid rebuilds";
}
