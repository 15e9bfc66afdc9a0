/*
 * Holds the mesh a renderer draws, given either by name or as an object from code. A name is
 * loaded on demand in mesh() and again only after it changes. The bounds go through mesh() too, so
 * asking for them can trigger the load.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Renderer(o), meshName_(o.meshName_), meshFromCode_(o.meshFromCode_) {
  // A copy looks a named mesh up afresh; one set from code has no such source, so the pointer is
  // shared.
  if (meshFromCode_) {
    mesh_ = o.mesh_;
    meshResolved_ = true;
  }
}

const std::shared_ptr<const Mesh>& MeshRenderer::mesh() const {
  if (!meshResolved_ || (!meshFromCode_ && resolvedName_ != meshName_)) {
    // Set before loading, so a name that fails is not tried again on each call.
    meshResolved_ = true;
    resolvedName_ = meshName_;
    mesh_ = meshName_.empty() ? nullptr : loadMesh(meshName_);
  }
  return mesh_;
}

void MeshRenderer::setMesh(const std::string& nameOrPath) {
  meshName_ = nameOrPath;
  meshFromCode_ = false;
  meshResolved_ = false;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  meshName_ = mesh_ ? mesh_->name : std::string();
  meshFromCode_ = true;
  meshResolved_ = true;
}

vec3 MeshRenderer::boundsCenter() const {
  const auto& m = mesh();
  return transform().transformPoint(m ? m->boundsCenter() : vec3(0));
}

float MeshRenderer::boundsRadius() const {
  const auto& m = mesh();
  vec3 s = glm::abs(transform().lossyScale());
  // The largest axis scale keeps the sphere around the whole mesh.
  return (m ? m->boundsRadius() : 0) * std::max(s.x, std::max(s.y, s.z));
}

void MeshRenderer::describe(Fields& f) {
  f("mesh", meshName_);
  describeRenderer(f);
}

void MeshRenderer::engineAwake() {
  mesh();
  Renderer::engineAwake();
}

}  // namespace engine
