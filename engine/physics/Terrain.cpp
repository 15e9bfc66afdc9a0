/*
 * Turns scene heights and hills into one grid of world-unit heights and answers height queries
 * from it. The grid is built lazily: queries call build(), which does nothing while built_ is set.
 * Code that changes the inputs must therefore clear built_ and drop the navigation mesh, as
 * engineAwake and setHeights do. setHeights also bumps the version and refreshes a TerrainCollider
 * on the same object.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

namespace {
constexpr int kMaxResolution = 4097;
}

// The copy takes over the built grid and shares the navigation mesh until engineAwake or
// setHeights drops it. version_ is not copied and starts at 1.
Terrain::Terrain(const Terrain& o)
    : Component(o),
      resolution_(o.resolution_),
      size_(o.size_),
      heights_(o.heights_),
      hills_(o.hills_),
      grid_(o.grid_),
      gridResolution_(o.gridResolution_),
      min_(o.min_),
      max_(o.max_),
      built_(o.built_),
      navMesh_(o.navMesh_),
      navMeshTried_(o.navMeshTried_) {}

Terrain::~Terrain() = default;

void Terrain::describe(Fields& f) {
  f("resolution", resolution_);
  f("size", size_);
  f("heights", heights_);
  f("hills", hills_);
}

void Terrain::engineAwake() {
  // Scene data has been read by now; a grid made earlier came from the template's defaults.
  built_ = false;
  navMesh_.reset();
  navMeshTried_ = false;
  build();
}

void Terrain::build() const {
  if (built_) return;
  built_ = true;
  const int n = std::clamp(resolution_, 2, kMaxResolution);
  if (n != resolution_)
    log::error(gameObject().name + ": Terrain.resolution: " + std::to_string(resolution_) +
               " is outside 2.." + std::to_string(kMaxResolution) + ", using " + std::to_string(n));
  gridResolution_ = n;
  // Missing heights stay 0 and surplus ones are ignored, so a wrong count still gives a full grid.
  const size_t count = static_cast<size_t>(n) * n;
  if (!heights_.empty() && heights_.size() != count)
    log::error(gameObject().name + ": Terrain.heights: " + std::to_string(heights_.size()) +
               " values for a " + std::to_string(n) + " x " + std::to_string(n) +
               " grid; missing ones are 0");
  grid_.assign(count, 0.0f);
  for (size_t i = 0; i < count && i < heights_.size(); ++i) grid_[i] = heights_[i];
  const vec2 cell = cellSize();
  for (const TerrainHill& h : hills_) {
    // Written as a negation so that a NaN radius is skipped too; it also keeps the division by
    // h.radius below valid.
    if (!(h.radius > 0)) continue;
    for (int iz = 0; iz < n; ++iz)
      for (int ix = 0; ix < n; ++ix) {
        const float d = glm::length(vec2(ix * cell.x, iz * cell.y) - h.center);
        // A raised cosine: with height 0.5 and radius 10 it adds 0.5 at the centre, 0.25 at
        // distance 5 and nearly 0 at the rim. Overlapping hills add up.
        if (d < h.radius)
          grid_[iz * n + ix] += h.height * 0.5f * (1 + std::cos(math::kPi * d / h.radius));
      }
  }
  // Scaling comes after the hills because both they and the heights are fractions of size.y: 0.5
  // with size.y 20 becomes 10 units.
  for (float& v : grid_) v *= size_.y;
  auto [lo, hi] = std::minmax_element(grid_.begin(), grid_.end());
  min_ = *lo;
  max_ = *hi;
}

float Terrain::heightAt(int ix, int iz) const {
  build();
  ix = std::clamp(ix, 0, gridResolution_ - 1);
  iz = std::clamp(iz, 0, gridResolution_ - 1);
  return grid_[static_cast<size_t>(iz) * gridResolution_ + ix];
}

vec2 Terrain::cellSize() const {
  // n samples span n - 1 cells: 33 samples over 100 units are 3.125 apart. The clamp matches
  // build() and keeps the divisor at 1 or more.
  const float cells = static_cast<float>(std::clamp(resolution_, 2, kMaxResolution) - 1);
  return vec2(size_.x / cells, size_.z / cells);
}

float Terrain::minHeight() const {
  build();
  return min_;
}
float Terrain::maxHeight() const {
  build();
  return max_;
}

vec3 Terrain::position() const { return transform().position(); }

bool Terrain::contains(const vec3& p) const {
  const vec3 o = position();
  return p.x >= o.x && p.z >= o.z && p.x <= o.x + size_.x && p.z <= o.z + size_.z;
}

float Terrain::sampleHeight(const vec3& worldPosition) const {
  build();
  const vec3 local = worldPosition - position();
  const vec2 cell = cellSize();
  const int n = gridResolution_;
  const float last = static_cast<float>(n - 1);
  const float gx = cell.x > 0 ? std::clamp(local.x / cell.x, 0.0f, last) : 0.0f;
  const float gz = cell.y > 0 ? std::clamp(local.z / cell.y, 0.0f, last) : 0.0f;
  // Stopping at n - 2 keeps the upper neighbour inside the grid. With 33 samples the far edge has
  // gx = 32, giving x0 = 31 and fx = 1, which is exactly the last sample.
  const int x0 = std::min(static_cast<int>(gx), n - 2);
  const int z0 = std::min(static_cast<int>(gz), n - 2);
  const float fx = gx - x0, fz = gz - z0;
  const float h00 = heightAt(x0, z0), h10 = heightAt(x0 + 1, z0);
  const float h01 = heightAt(x0, z0 + 1), h11 = heightAt(x0 + 1, z0 + 1);
  return (h00 * (1 - fx) + h10 * fx) * (1 - fz) + (h01 * (1 - fx) + h11 * fx) * fz;
}

void Terrain::setHeights(int resolution, const vec3& size, std::vector<float> heights) {
  resolution_ = resolution;
  size_ = size;
  heights_ = std::move(heights);
  // Hills would otherwise be added on top of the new heights.
  hills_.clear();
  built_ = false;
  navMesh_.reset();
  navMeshTried_ = false;
  ++version_;
  build();
  if (auto* c = gameObject().getComponent<TerrainCollider>()) c->refresh();
}

const NavMesh* Terrain::navMesh() const {
  if (!navMeshTried_) {
    // Set before building, so a failure is logged once and null is returned until the heights are
    // replaced or engineAwake runs again.
    navMeshTried_ = true;
    navMesh_ = NavMesh::build(*this);
    if (!navMesh_) log::error(gameObject().name + ": the navigation mesh could not be built");
  }
  return navMesh_.get();
}

}  // namespace engine
