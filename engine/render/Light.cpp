/*
 * Registers the light with RenderScene while it is active and loads its cookie texture on demand.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderScene.h"

namespace engine {

Light::~Light() { RenderScene::remove(*this); }

const std::shared_ptr<Texture>& Light::cookieTexture() const {
  // The path is recorded before loading, so whatever load returns is kept until cookie changes; an
  // empty path drops the texture.
  if (cookie != loadedCookie_) {
    loadedCookie_ = cookie;
    cookieTexture_ = cookie.empty() ? nullptr : Texture::load(cookie);
  }
  return cookieTexture_;
}

void Light::describe(Fields& f) {
  f("lightType", lightType);
  f("color", color);
  f("intensity", intensity);
  f("range", range);
  f("spotAngle", spotAngle);
  f("shadows", shadows);
  f("shadowStrength", shadowStrength);
  f("shadowBias", shadowBias);
  f("cookie", cookie);
  f("cookieSize", cookieSize);
  f("cookieOffset", cookieOffset);
}

void Light::engineActivate() { RenderScene::add(*this); }
void Light::engineDeactivate() { RenderScene::remove(*this); }

}  // namespace engine
