/*
 * Checks that meshes from three sources, built-in shapes, OBJ text and terrain height grids, have
 * the right size, position and winding. All three go through one helper that compares each
 * triangle's face direction with its vertex normals. Broken OBJ text has to give no mesh and an
 * error that says what is wrong, while a file that cannot be loaded gives null and a log entry.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TerrainRenderer.h"

using namespace engine;

namespace {

// Every triangle's face must agree with its vertex normals: that is what back-face culling
// and lighting rely on.
void expectOutwardWinding(const Mesh& m) {
  ASSERT_EQ(m.indices.size() % 3, 0u);
  int degenerate = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
               &c = m.vertices[m.indices[t + 2]];
    // The cross product of two edges points out of the face, and its length is twice the
    // triangle's area.
    vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has no direction to compare, so it is counted and skipped.
    if (glm::length(face) < 1e-9f) {
      ++degenerate;
      continue;
    }
    // A positive dot product means the face and the summed normals are less than 90 degrees apart.
    // Swapping two corners would flip the sign.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << m.name << " triangle " << t / 3;
  }
  // Not every triangle may be degenerate, or the loop would have checked nothing. A mesh without
  // triangles fails here too, as 0 is not less than 0.
  EXPECT_LT(degenerate, static_cast<int>(m.indices.size() / 3));
}

TEST(Mesh, PrimitivesHaveTheirSizesAndWindOutward) {
  // The expected bounds fix each shape's size and pivot: cylinder and capsule are 2 tall, the
  // plane is 10 by 10 and flat, and all are centred on the origin.
  struct Case {
    const char* name;
    vec3 min, max;
  } cases[] = {{"box", vec3(-0.5f), vec3(0.5f)},
               {"sphere", vec3(-0.5f), vec3(0.5f)},
               {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
               {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
               {"cone", vec3(-0.5f), vec3(0.5f)},
               {"plane", {-5, 0, -5}, {5, 0, 5}},
               {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}};
  for (const Case& c : cases) {
    auto m = Mesh::primitive(c.name);
    ASSERT_TRUE(m) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m->boundsMin()[i], c.min[i], 1e-3f) << c.name;
      EXPECT_NEAR(m->boundsMax()[i], c.max[i], 1e-3f) << c.name;
    }
    expectOutwardWinding(*m);
  }
  EXPECT_EQ(Mesh::primitive("teapot"), nullptr);
  // A quad faces a camera that looks along +z at it.
  EXPECT_EQ(Mesh::primitive("quad")->vertices[0].normal, vec3(0, 0, -1));
}

TEST(Mesh, ObjFacesAreMirroredIntoTheLeftHandedWorldAndFanned) {
  const char* obj = R"(# a unit square, right-handed, facing +z in the file
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
f 1/1/1 2/2/1 3/3/1 4/4/1
)";
  std::string error;
  auto m = Mesh::parseObj(obj, error);
  ASSERT_TRUE(m) << error;
  // The square is fanned into two triangles, giving 6 indices, while the corners they share are
  // stored once, giving 4 vertices.
  EXPECT_EQ(m->indices.size(), 6u);
  EXPECT_EQ(m->vertices.size(), 4u);
  // The file's x runs from 0 to 1; mirrored, it runs from -1 to 0.
  EXPECT_EQ(m->boundsMin(), vec3(-1, 0, 0));
  expectOutwardWinding(*m);

  // Without normals they are computed from the (restored) winding; negative indices count back.
  auto tri = Mesh::parseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", error);
  ASSERT_TRUE(tri) << error;
  expectOutwardWinding(*tri);
  EXPECT_NEAR(tri->vertices[0].normal.z, 1, 1e-5f);  // mirroring x keeps the facing along z
}

TEST(Mesh, BadObjDataIsReportedWithItsLine) {
  // Each text breaks one rule: a vertex with two coordinates, a face naming vertex 9 of 3, a face
  // with two corners, no faces at all, and a texture index without any texture coordinates.
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {{"v 0 0\n", "line 1"},
               {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "line 4"},
               {"v 0 0 0\nf 1 1\n", "three corners"},
               {"v 0 0 0\n", "no faces"},
               {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n", "texture index"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Mesh::parseObj(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  log::clearCaptured();
  EXPECT_EQ(loadMesh("meshes/does-not-exist.obj"), nullptr);
  EXPECT_FALSE(log::captured().empty());
}

// The height encodes the grid point, x index plus ten times z index, so a vertex taken from the
// wrong place shows in its y.
struct Hill : TerrainMeshSource {
  int terrainResolutionX() const override { return 5; }
  int terrainResolutionZ() const override { return 3; }
  float terrainHeightAt(int ix, int iz) const override { return static_cast<float>(ix + iz * 10); }
  vec2 terrainSize() const override { return {40, 20}; }
};

TEST(Mesh, TerrainMeshFollowsTheHeightGrid) {
  Hill hill;
  Mesh m = TerrainRenderer::buildMesh(hill, 10);
  ASSERT_EQ(m.vertices.size(), 15u);
  // Five by three points make 4 * 2 cells, each of two triangles with three indices.
  EXPECT_EQ(m.indices.size(), 4u * 2 * 6);
  EXPECT_EQ(m.vertices[0].position, vec3(0, 0, 0));
  EXPECT_EQ(m.vertices[14].position, vec3(40, 24, 20));
  // Vertices run along x first: number 7 is 1 * 5 + 2, point (2, 1), at height 2 + 10 = 12. Cells
  // are 10 units wide both ways.
  EXPECT_EQ(m.vertices[7].position, vec3(20, 12, 10));
  expectOutwardWinding(m);
  EXPECT_EQ(m.boundsMax(), vec3(40, 24, 20));
}

}  // namespace
