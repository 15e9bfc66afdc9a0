#pragma once
// A mesh drawn with a material: a primitive ("box", "sphere", "cylinder", "capsule", "cone",
// "plane", "quad") or an OBJ file under assets/, named by the "mesh" field.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& o);

  // Null when the name is unknown (logged once).
  const std::shared_ptr<const Mesh>& mesh() const;
  const std::string& meshName() const { return meshName_; }
  void setMesh(const std::string& nameOrPath);
  void setMesh(std::shared_ptr<const Mesh> mesh);
  // The mesh to draw this frame (a terrain builds its own).
  virtual const std::shared_ptr<const Mesh>& drawMesh() { return mesh(); }

  // World-space bounding sphere of the mesh.
  vec3 boundsCenter() const;
  float boundsRadius() const;

  Kind renderKind() const override { return Kind::Mesh; }
  void describe(Fields& f) override;
  void engineAwake() override;

 private:
  std::string meshName_ = "box";
  mutable std::shared_ptr<const Mesh> mesh_;
  mutable std::string resolvedName_;
  mutable bool meshResolved_ = false;
  bool meshFromCode_ = false;
};

}  // namespace engine
