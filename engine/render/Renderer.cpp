#include "engine/render/Renderer.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "engine/render/RenderScene.h"

namespace engine {
namespace {
// Inline materials with the same settings share one material, the way renderers that name the
// same file do; that keeps a prefab's copies batching together.
std::shared_ptr<Material> sharedInline(const Material& m) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::weak_ptr<Material>> cache;
  char key[512];
  auto c = m.color(), e = m.emission(), t = m.tint();
  std::snprintf(key, sizeof key, "%d|%g %g %g %g|%g %g %g %g|%g %g %g %g|%g %g %g %g|", static_cast<int>(m.shader),
                c.r, c.g, c.b, c.a, e.r, e.g, e.b, e.a, t.r, t.g, t.b, t.a, m.mainTextureOffset.x,
                m.mainTextureOffset.y, m.mainTextureScale.x, m.mainTextureScale.y);
  std::string k = key + m.texturePath;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(k); it != cache.end())
    if (auto shared = it->second.lock()) return shared;
  auto shared = std::make_shared<Material>(m);
  cache[k] = shared;
  return shared;
}
}  // namespace

Renderer::Renderer(const Renderer& o)
    : Behaviour(o), castShadows(o.castShadows), receiveShadows(o.receiveShadows),
      materialPath_(o.materialPath_), inline_(o.inline_) {
  // A material chosen by code (or an own copy) travels with the copy as its shared material;
  // one from scene data is looked up again once the copy's fields are final.
  if (o.fromCode_ || o.ownsMaterial_) {
    material_ = o.material_;
    resolved_ = true;
    fromCode_ = true;
  }
}

Renderer::~Renderer() { RenderScene::remove(*this); }

void Renderer::resolveMaterial() const {
  if (resolved_) return;
  resolved_ = true;
  if (!materialPath_.empty()) material_ = loadMaterial(materialPath_);
  if (!material_) material_ = sharedInline(inline_);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
  resolveMaterial();
  return material_;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  material_ = m ? std::move(m) : defaultMaterial();
  resolved_ = true;
  fromCode_ = true;
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsMaterial_) {
    resolveMaterial();
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
    fromCode_ = true;
  }
  return material_;
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
  setSharedMaterial(std::move(m));
  ownsMaterial_ = true;
}

void Renderer::describeRenderer(Fields& f) {
  f("material", materialPath_);
  f("inlineMaterial", inline_);
  f("castShadows", castShadows);
  f("receiveShadows", receiveShadows);
}

void Renderer::engineAwake() {
  // Scene data is complete by now (also on a prefab copy with overrides).
  if (!fromCode_) resolved_ = false;
  resolveMaterial();
  Behaviour::engineAwake();
}

void Renderer::engineActivate() {
  RenderScene::add(*this);
  Behaviour::engineActivate();
}

void Renderer::engineDeactivate() {
  RenderScene::remove(*this);
  Behaviour::engineDeactivate();
}

}  // namespace engine
