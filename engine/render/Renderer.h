#pragma once
// The common part of everything drawn in the world: its material (shared until it asks for its
// own copy) and shadow settings. Scene data names a material file ("material") or gives one
// inline ("inlineMaterial": {"shader": "unlit", "_Color": [1, 0, 0]}); with neither, the inline
// defaults apply.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  enum class Kind { Mesh, Particles, Trail, Line, Text };

  Renderer() = default;
  Renderer(const Renderer& other);
  ~Renderer() override;

  // This renderer's own material: copied from the shared one on first use, then kept. Changing
  // it changes only this renderer.
  const std::shared_ptr<Material>& material();
  // Makes m this renderer's own material.
  void setMaterial(std::shared_ptr<Material> m);
  // The material as given (file, inline data or code); changing it changes every renderer that
  // shares it. Never null.
  const std::shared_ptr<Material>& sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> m);
  bool hasOwnMaterial() const { return ownsMaterial_; }

  bool castShadows = true;
  bool receiveShadows = true;

  virtual Kind renderKind() const = 0;

  void engineAwake() override;
  void engineActivate() override;
  void engineDeactivate() override;

 protected:
  void describeRenderer(Fields& f);
  // Default shader for the inline material of this kind of renderer.
  void setInlineShader(ShaderKind kind) { inline_.shader = kind; }

 private:
  void resolveMaterial() const;

  std::string materialPath_;
  Material inline_;
  mutable std::shared_ptr<Material> material_;
  mutable bool resolved_ = false;
  bool fromCode_ = false;  // set by code: scene data no longer decides
  bool ownsMaterial_ = false;
  int sceneIndex_ = -1;
  friend class RenderScene;
};

}  // namespace engine
