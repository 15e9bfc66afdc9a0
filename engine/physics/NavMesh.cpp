/*
 * Turns a terrain's height grid into a single-tile Detour navigation mesh and answers path queries
 * on it. The build goes one way: grid triangles are voxelised, filtered and shrunk by the agent's
 * radius, grouped into regions, traced into polygons and packed into data that the Detour mesh
 * owns. The queries expect polygon refs from the same mesh, so a caller starts with nearest() and
 * passes its ref to findPath() or moveAlong(). Path results pass through buffers shared by the
 * whole object, so two findPath() calls on one mesh must not overlap.
 */
#include "engine/physics/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/physics/Terrain.h"

namespace engine {

// The header spells the type out to avoid including Detour, and findPath hands polys_.data() to
// Detour as dtPolyRef. A Detour built with 64-bit refs stops here instead of corrupting that
// buffer.
static_assert(std::is_same_v<NavMesh::PolyRef, dtPolyRef>);

namespace {
// The walker the mesh is made for: a ground vehicle about two units tall and one wide.
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentRadius = 0.5f;
constexpr float kMaxSlopeDegrees = 50.0f;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
constexpr int kMaxVisited = 16;
constexpr unsigned short kWalkFlag = 1;

// Holds the intermediate results so that every early return in build() frees whatever was
// allocated so far; the free functions accept null.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};
}  // namespace

// Queries accept just the polygons that carry kWalkFlag, which build() sets on the walkable ones.
NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkFlag);
  filter_->setExcludeFlags(0);
}

// The query object points into the mesh, so it goes first.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::shared_ptr<NavMesh> NavMesh::build(const Terrain& terrain) {
  const int n = terrain.resolution();
  const vec3 size = terrain.size();
  const vec2 cell = terrain.cellSize();
  // Written as a negated comparison so that NaN sizes are rejected along with zero and negative
  // ones.
  if (!(size.x > 0) || !(size.z > 0)) return nullptr;

  std::vector<float> verts(static_cast<size_t>(n) * n * 3);
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      float* v = &verts[(static_cast<size_t>(iz) * n + ix) * 3];
      v[0] = ix * cell.x;
      v[1] = terrain.heightAt(ix, iz);
      v[2] = iz * cell.y;
    }
  // Wound so that the normal points up, which is what Recast calls walkable.
  std::vector<int> tris;
  // Two triangles of three indices per grid cell: a 3 by 3 grid has 4 cells, so 24 indices.
  tris.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
  for (int iz = 0; iz + 1 < n; ++iz)
    for (int ix = 0; ix + 1 < n; ++ix) {
      // For n = 3, iz = 0, ix = 1 the corners are a = 1, b = 2, c = 4, d = 5, giving triangles (1,
      // 4, 2) and (2, 4, 5).
      const int a = iz * n + ix, b = a + 1, c = a + n, d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  const int nverts = n * n, ntris = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  // About 256 voxels across the longer side: fine enough for terrain, quick to build.
  cfg.cs = std::max(std::max(size.x, size.z) / 256.0f, 0.1f);
  // Vertical voxels are half as tall as the cells are wide: a 512 unit terrain gets cs = 2 and ch
  // = 1.
  cfg.ch = std::max(cfg.cs * 0.5f, 0.05f);
  cfg.walkableSlopeAngle = kMaxSlopeDegrees;
  // Clearances are rounded up so the agent is not given less room than it needs, while the climb
  // below is rounded down. With ch = 1 the height is 2 voxels.
  cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
  // Neighbouring voxel columns of a walkable slope differ by up to cs * tan(slope); they must
  // still count as one surface.
  const float climb = std::max(0.75f, 1.1f * cfg.cs * std::tan(kMaxSlopeDegrees * math::kDeg2Rad));
  // With cs = 2 the climb is 1.1 * 2 * tan(50 degrees), about 2.62, which makes 2 voxels at ch =
  // 1.
  cfg.walkableClimb = static_cast<int>(std::floor(climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(kAgentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes count voxel cells: isolated regions under 64 cells are dropped, and those under
  // 400 are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.bmin[0] = 0;
  // The margin below and above keeps the box from being flat on level terrain, and the top also
  // leaves room for the agent's height.
  cfg.bmin[1] = terrain.minHeight() - 1.0f;
  cfg.bmin[2] = 0;
  cfg.bmax[0] = size.x;
  cfg.bmax[1] = terrain.maxHeight() + kAgentHeight + 1.0f;
  cfg.bmax[2] = size.z;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastParts p;
  p.solid = rcAllocHeightfield();
  if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
    return nullptr;
  // Zero means not walkable; the next call marks the triangles that are gentle enough.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *p.solid,
                            cfg.walkableClimb))
    return nullptr;
  // The three filters work on the solid spans, so they must run before the compact field is built
  // from them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);
  p.compact = rcAllocCompactHeightfield();
  if (!p.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.compact))
    return nullptr;
  // Pulls the walkable area in by the agent's radius, so a path can treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.compact)) return nullptr;
  // The region builder reads this distance field, so it has to come first.
  if (!rcBuildDistanceField(&ctx, *p.compact)) return nullptr;
  if (!rcBuildRegions(&ctx, *p.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  p.contours = rcAllocContourSet();
  if (!p.contours ||
      !rcBuildContours(&ctx, *p.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours))
    return nullptr;
  p.poly = rcAllocPolyMesh();
  if (!p.poly || !rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.poly)) return nullptr;
  p.detail = rcAllocPolyMeshDetail();
  if (!p.detail || !rcBuildPolyMeshDetail(&ctx, *p.poly, *p.compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *p.detail))
    return nullptr;
  if (p.poly->npolys == 0) return nullptr;
  // Recast leaves the polygon flags at zero, and the query filter would then reject every polygon.
  for (int i = 0; i < p.poly->npolys; ++i)
    p.poly->flags[i] = p.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = p.poly->verts;
  params.vertCount = p.poly->nverts;
  params.polys = p.poly->polys;
  params.polyAreas = p.poly->areas;
  params.polyFlags = p.poly->flags;
  params.polyCount = p.poly->npolys;
  params.nvp = p.poly->nvp;
  params.detailMeshes = p.detail->meshes;
  params.detailVerts = p.detail->verts;
  params.detailVertsCount = p.detail->nverts;
  params.detailTris = p.detail->tris;
  params.detailTriCount = p.detail->ntris;
  params.walkableHeight = kAgentHeight;
  params.walkableRadius = kAgentRadius;
  // Back from voxels to world units, so Detour uses the rounded climb the mesh was really built
  // with.
  params.walkableClimb = cfg.walkableClimb * cfg.ch;
  rcVcopy(params.bmin, p.poly->bmin);
  rcVcopy(params.bmax, p.poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;

  std::shared_ptr<NavMesh> nav(new NavMesh());
  nav->mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh takes over the data once init succeeds; until then it must be
  // freed here.
  if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  nav->query_ = dtAllocNavMeshQuery();
  // The search may use up to 4096 nodes. On failure nav goes out of scope and its destructor frees
  // the mesh and the query.
  if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, 4096))) return nullptr;
  nav->polyCount_ = p.poly->npolys;
  // Sized once here, as findPath passes these limits to Detour and writes straight into the
  // buffers.
  nav->polys_.resize(kMaxPathPolys);
  nav->straight_.resize(kMaxCorners * 3);
  return nav;
}

// Passes vectors to Detour as pointers to x, which relies on x, y and z lying next to each other.
// When nothing is found onMesh keeps the caller's value.
NavMesh::PolyRef NavMesh::nearest(const vec3& p, const vec3& halfExtents, vec3& onMesh) const {
  dtPolyRef ref = 0;
  float out[3];
  // The search also succeeds when the box holds no polygon; ref then stays 0.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, filter_.get(), &ref, out)))
    return 0;
  if (ref) onMesh = vec3(out[0], out[1], out[2]);
  return ref;
}

bool NavMesh::findPath(PolyRef startRef, const vec3& start, PolyRef endRef, const vec3& end,
                       std::vector<vec3>& corners, bool& partial) const {
  corners.clear();
  partial = false;
  int count = 0;
  const dtStatus s = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(),
                                      polys_.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(s) || count == 0) return false;
  vec3 goal = end;
  // Detour still succeeds when the end is out of reach or the polygon list is full, and returns
  // the way to the best polygon it found. The last entry then differs from endRef.
  if (polys_[count - 1] != endRef) {
    partial = true;
    // The straight path must end inside the polygon corridor, so the goal moves to the point of
    // the last polygon nearest to the end.
    query_->closestPointOnPoly(polys_[count - 1], &end.x, &goal.x, nullptr);
  }
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(&start.x, &goal.x, polys_.data(), count,
                                              straight_.data(), nullptr, nullptr, &ncorners,
                                              kMaxCorners)))
    return false;
  for (int i = 0; i < ncorners; ++i)
    corners.emplace_back(straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]);
  // A path longer than the corner list continues from its last corner on the next plan.
  if (ncorners == kMaxCorners) partial = true;
  return !corners.empty();
}

// Expects ref to be the polygon under from. On failure it returns from and leaves ref alone, so
// the caller simply stays put.
vec3 NavMesh::moveAlong(PolyRef& ref, const vec3& from, const vec3& to) const {
  dtPolyRef visited[kMaxVisited];
  int nvisited = 0;
  vec3 result = from;
  if (dtStatusFailed(query_->moveAlongSurface(ref, &from.x, &to.x, filter_.get(), &result.x,
                                              visited, &nvisited, kMaxVisited)))
    return from;
  // The visited list runs from the start polygon to the one holding the result, so its last entry
  // is the ref for the next call.
  if (nvisited > 0) ref = visited[nvisited - 1];
  return result;
}

}  // namespace engine
