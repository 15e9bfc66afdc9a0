#pragma once
// What the renderer needs of a height field to draw it. The physics terrain (or anything else
// holding a height grid) implements this on its component; a TerrainRenderer on the same object
// builds its mesh from it.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class TerrainMeshSource {
 public:
  virtual ~TerrainMeshSource() = default;
  // Samples along x and z (at least 2 each).
  virtual int terrainResolutionX() const = 0;
  virtual int terrainResolutionZ() const = 0;
  // Height of sample (ix, iz) in world units above the object's origin.
  virtual float terrainHeightAt(int ix, int iz) const = 0;
  // Extent along x and z in world units; the grid spans (0, 0) to (size.x, size.y) locally.
  virtual vec2 terrainSize() const = 0;
  // Changes whenever the heights change, so the mesh is rebuilt.
  virtual uint64_t terrainVersion() const { return 0; }
};

}  // namespace engine
