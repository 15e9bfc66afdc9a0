#pragma once
// A height-field terrain: a square grid of heights over a rectangle that starts at the
// object's position and runs along +x and +z. Rotation and scale of the object are ignored.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/TerrainMeshSource.h"

namespace engine {

class NavMesh;

// A smooth bump added to the grid: full height at its centre, none from its radius on.
struct TerrainHill {
  vec2 center{0};  // terrain-local x and z
  float radius = 10;
  float height = 0.5f;  // a fraction of the terrain's size.y, like the grid values
  void describe(Fields& f) {
    f("center", center);
    f("radius", radius);
    f("height", height);
  }
};

// It is also what a TerrainRenderer on the same object draws.
class Terrain : public Component, public TerrainMeshSource {
  ENGINE_COMPONENT(Terrain)
  Terrain() = default;
  Terrain(const Terrain& o);
  ~Terrain() override;

  // Samples per side (at least 2).
  int resolution() const {
    build();
    return gridResolution_;
  }
  // x and z: the extent of the grid; y: the height that a grid value of 1 stands for.
  const vec3& size() const { return size_; }
  // Height above the terrain's position at grid point (ix, iz), indices clamped to the grid.
  float heightAt(int ix, int iz) const;
  // Grid spacing along x and z.
  vec2 cellSize() const;
  float minHeight() const;
  float maxHeight() const;
  // Height of the ground under a world position, relative to the terrain's own position:
  // bilinear between the four surrounding grid points; outside the rectangle, the nearest edge.
  float sampleHeight(const vec3& worldPosition) const;
  vec3 position() const;
  bool contains(const vec3& worldPosition) const;

  // Replaces the grid (values are fractions of size.y, row by row along +z, each row along +x).
  void setHeights(int resolution, const vec3& size, std::vector<float> heights);
  // The navigation mesh over this terrain, built on first use and kept.
  const NavMesh* navMesh() const;
  // Bumped whenever the grid changes.
  uint64_t heightsVersion() const { return version_; }

  void describe(Fields& f) override;
  void engineAwake() override;

  int terrainResolutionX() const override { return resolution(); }
  int terrainResolutionZ() const override { return resolution(); }
  float terrainHeightAt(int ix, int iz) const override { return heightAt(ix, iz); }
  vec2 terrainSize() const override { return {size_.x, size_.z}; }
  uint64_t terrainVersion() const override { return version_; }

 private:
  void build() const;
  int resolution_ = 33;
  vec3 size_{100, 20, 100};
  std::vector<float> heights_;  // as the scene gives them
  std::vector<TerrainHill> hills_;
  mutable std::vector<float> grid_;  // world-unit heights, resolution x resolution
  mutable int gridResolution_ = 2;
  mutable float min_ = 0, max_ = 0;
  mutable bool built_ = false;
  mutable std::shared_ptr<NavMesh> navMesh_;
  mutable bool navMeshTried_ = false;
  uint64_t version_ = 1;
};

}  // namespace engine
