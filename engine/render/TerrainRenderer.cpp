/*
 * Builds a lit mesh from the height grid found on the same object and caches it. Asking for the
 * mesh looks up the source again each time and compares its address and version with those of the
 * last build. Only a difference, or having no mesh yet, triggers a rebuild.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

TerrainRenderer::TerrainRenderer() { setMesh(std::string()); }
// The built mesh and its source are not copied, so the copy builds its own when first asked.
TerrainRenderer::TerrainRenderer(const TerrainRenderer& o) : MeshRenderer(o), textureTileSize(o.textureTileSize) {}

const TerrainMeshSource* TerrainRenderer::source() const {
  // With several sources on the object, the first in component order wins.
  for (auto& c : gameObject().components())
    if (auto* s = dynamic_cast<const TerrainMeshSource*>(c.get())) return s;
  return nullptr;
}

Mesh TerrainRenderer::buildMesh(const TerrainMeshSource& s, float tile) {
  Mesh m;
  m.name = "terrain";
  // At least two samples per axis keep the spacing below from dividing by zero.
  int nx = std::max(2, s.terrainResolutionX()), nz = std::max(2, s.terrainResolutionZ());
  vec2 size = s.terrainSize();
  float dx = size.x / (nx - 1), dz = size.y / (nz - 1);
  tile = tile > 0 ? tile : 10;
  m.vertices.resize(static_cast<size_t>(nx) * nz);
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      // Vertices are stored row by row along x; the index code below depends on this layout.
      MeshVertex& v = m.vertices[static_cast<size_t>(z) * nx + x];
      v.position = {x * dx, s.terrainHeightAt(x, z), z * dz};
      v.uv = {v.position.x / tile, v.position.z / tile};
      // Central differences, clamped at the edges.
      float hl = s.terrainHeightAt(std::max(x - 1, 0), z), hr = s.terrainHeightAt(std::min(x + 1, nx - 1), z);
      float hd = s.terrainHeightAt(x, std::max(z - 1, 0)), hu = s.terrainHeightAt(x, std::min(z + 1, nz - 1));
      // The span is two cells inside the grid but one at an edge, so the slope stays right there.
      // Heights 1 and 3 across a span of 2 give slope 1 and a normal along (-1, 1, 0).
      float sx = (std::min(x + 1, nx - 1) - std::max(x - 1, 0)) * dx;
      float sz = (std::min(z + 1, nz - 1) - std::max(z - 1, 0)) * dz;
      v.normal = glm::normalize(vec3(-(hr - hl) / sx, 1, -(hu - hd) / sz));
    }
  // Two triangles per cell: 3 by 3 samples make 4 cells and 24 indices.
  m.indices.reserve(static_cast<size_t>(nx - 1) * (nz - 1) * 6);
  for (int z = 0; z + 1 < nz; ++z)
    for (int x = 0; x + 1 < nx; ++x) {
      uint32_t i = z * nx + x;
      uint32_t up = i + nx;
      // Seen from above (+y) these wind so that the face normal points up.
      m.indices.insert(m.indices.end(), {i, up, up + 1, i, up + 1, i + 1});
    }
  m.recalculateBounds();
  return m;
}

const std::shared_ptr<const Mesh>& TerrainRenderer::terrainMesh() {
  const TerrainMeshSource* s = source();
  if (!s) {
    built_.reset();
    builtFrom_ = nullptr;
  } else if (!built_ || s != builtFrom_ || s->terrainVersion() != builtVersion_) {
    built_ = std::make_shared<const Mesh>(buildMesh(*s, textureTileSize));
    builtFrom_ = s;
    builtVersion_ = s->terrainVersion();
    // Hands the same mesh to the base class, so both refer to one object.
    setMesh(built_);
  }
  return built_;
}

void TerrainRenderer::describe(Fields& f) {
  f("textureTileSize", textureTileSize);
  describeRenderer(f);
}

}  // namespace engine
