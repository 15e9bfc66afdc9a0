#pragma once
// Draws the height field of a TerrainMeshSource on the same object as a lit mesh.
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainMeshSource.h"

namespace engine {

class TerrainRenderer : public MeshRenderer {
  ENGINE_COMPONENT(TerrainRenderer)
  TerrainRenderer();
  TerrainRenderer(const TerrainRenderer& o);

  // World units one repeat of the material's texture covers.
  float textureTileSize = 10;

  // The source on this object (null when there is none).
  const TerrainMeshSource* source() const;
  // Rebuilds the mesh when the source changed; returns it (null without a source).
  const std::shared_ptr<const Mesh>& terrainMesh();
  static Mesh buildMesh(const TerrainMeshSource& source, float textureTileSize);

  const std::shared_ptr<const Mesh>& drawMesh() override { return terrainMesh(); }
  void describe(Fields& f) override;

 private:
  std::shared_ptr<const Mesh> built_;
  const TerrainMeshSource* builtFrom_ = nullptr;
  uint64_t builtVersion_ = 0;
};

}  // namespace engine
