/*
 * Builds the Bullet collision shape for a mesh: a convex hull of the vertices, or an exact
 * triangle mesh when convex is off. Each setter stores its data and calls shapeChanged();
 * createShape() then works from the stored lists alone.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// A triangle-mesh shape that owns its triangles (Bullet's shape only points at them).
struct MeshHolder {
  std::unique_ptr<btTriangleMesh> mesh;
};
// MeshHolder is the first base, so the triangles exist before Bullet's constructor reads them to
// build its tree, and they are freed after the shape.
class OwnedMeshShape final : private MeshHolder, public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(MeshHolder::mesh.get(), true) {}
};
}  // namespace

void MeshCollider::setMesh(std::vector<vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shapeChanged();
}

void MeshCollider::setConvex(bool on) {
  convex_ = on;
  shapeChanged();
}

void MeshCollider::describe(Fields& f) {
  Collider::describe(f);
  f("vertices", vertices_);
  f("triangles", triangles_);
  f("convex", convex_);
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const vec3& scale) const {
  if (convex_) {
    if (vertices_.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which then runs once after the loop instead
    // of once per point.
    for (const vec3& v : vertices_) hull->addPoint(physics::toBt(v * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  const int n = static_cast<int>(vertices_.size());
  // One or two leftover indices are ignored: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      log::error(gameObject().name + ": MeshCollider.triangles: index out of range");
      return nullptr;
    }
    mesh->addTriangle(physics::toBt(vertices_[a] * scale), physics::toBt(vertices_[b] * scale),
                      physics::toBt(vertices_[c] * scale));
  }
  // Null tells PhysicsWorld::buildCollider to create no collision object.
  if (mesh->getNumTriangles() == 0) return nullptr;
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
