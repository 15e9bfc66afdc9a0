#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A collider from a triangle list, for props whose outline no primitive fits. Convex meshes
// use the hull of the vertices (and may move with a dynamic body); others are exact triangle
// meshes, meant for static or kinematic props.
class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider)
  const std::vector<vec3>& vertices() const { return vertices_; }
  // Three indices per triangle, into vertices.
  const std::vector<int>& triangles() const { return triangles_; }
  void setMesh(std::vector<vec3> vertices, std::vector<int> triangles);
  bool convex() const { return convex_; }
  void setConvex(bool on);

  void describe(Fields& f) override;
  std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const override;

 private:
  std::vector<vec3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace engine
