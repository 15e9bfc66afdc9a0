#include "game/enemy/HitFlash.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace {
// A surface takes part when it is a mesh without a glow of its own: the flash adds to the
// lit colour of meshes, and a surface that already glows keeps its look. Particles, trails
// and texts draw no emission.
bool takesFlash(engine::Renderer& renderer) {
  if (renderer.renderKind() != engine::Renderer::Kind::Mesh) return false;
  const engine::Color e = renderer.material()->getColor("_EmissionColor");
  const float dr = e.r, dg = e.g, db = e.b, da = e.a - 1;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
}  // namespace

void HitFlash::describe(engine::Fields& f) {
  f("hitColor", hitColor);
  f("colorMult", colorMult);
  f("emission", emission);
}

void HitFlash::start() {
  bool stopped = false;
  collect(gameObject(), stopped);
}

// Depth first, parents before children, active objects only; the scan ends for good at the
// first object without a renderer.
void HitFlash::collect(engine::GameObject& object, bool& stopped) {
  auto* renderer = object.getComponent<engine::Renderer>();
  if (!renderer) {
    stopped = true;
    return;
  }
  if (takesFlash(*renderer)) startingEmissionColors.push_back(renderer->material());
  for (engine::Transform* child : object.transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    collect(child->gameObject(), stopped);
    if (stopped) return;
  }
}

void HitFlash::update() {
  if (emission > 0) Hit();
}

float HitFlash::linearToGamma(float x) {
  if (x <= 0) return 0;
  if (x <= 0.0031308f) return 12.92f * x;
  return 1.055f * std::pow(x, 1 / 2.4f) - 0.055f;
}

void HitFlash::Hit() {
  emission -= 10 * engine::Time::deltaTime();
  if (emission <= 0 && gameObject().compareTag("Player")) hitColor = {1, 0, 0, 1};
  // The last step, at or below 0, writes black.
  const engine::Color c = hitColor * (colorMult * linearToGamma(emission));
  for (const auto& material : startingEmissionColors) material->setColor("_EmissionColor", c);
}
