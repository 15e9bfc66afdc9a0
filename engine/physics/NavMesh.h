#pragma once
// A navigation mesh built from a terrain's grid (Recast) and the path queries agents run on it
// (Detour). Positions are terrain-local: world position minus the terrain's position.
#include <memory>
#include <vector>

#include "engine/math/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Terrain;

class NavMesh {
 public:
  using PolyRef = unsigned int;
  // Null when the grid gives no walkable surface or the build fails.
  static std::shared_ptr<NavMesh> build(const Terrain& terrain);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;

  // The point of the mesh nearest to p within halfExtents, and its polygon; 0 when none.
  PolyRef nearest(const vec3& p, const vec3& halfExtents, vec3& onMesh) const;
  // Corners of the straight path from start to end (both on the mesh, start first). partial:
  // the end could not be reached and the path stops at the reachable point nearest to it.
  bool findPath(PolyRef startRef, const vec3& start, PolyRef endRef, const vec3& end,
                std::vector<vec3>& corners, bool& partial) const;
  // Slides from `from` toward `to` along the mesh; updates ref to the polygon reached.
  vec3 moveAlong(PolyRef& ref, const vec3& from, const vec3& to) const;
  // Polygons in the mesh (for tests and inspection).
  int polyCount() const { return polyCount_; }

 private:
  NavMesh();
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  int polyCount_ = 0;
  mutable std::vector<PolyRef> polys_;
  mutable std::vector<float> straight_;
};

}  // namespace engine
