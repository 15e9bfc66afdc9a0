#include "game/player/Lightnings.h"

#include "engine/physics/Collider.h"

void Lightnings::describe(engine::Fields& f) {
  f("beamPrefab", beamPrefab);
  f("effectRadius", effectRadius);
  // Scene data gives the mask as its number (LayerMask::getMask of the target layers).
  f("targetMask", targetMask.value);
}

void Lightnings::update() {
  const engine::vec3 here = transform().position();
  engine::Physics::overlapSphere(here, effectRadius, hits_, targetMask);
  const size_t n = hits_.size();

  while (beams.size() < n && beamPrefab)
    beams.emplace_back(&engine::instantiate(*beamPrefab, here, engine::math::kIdentity));
  while (beams.size() > n) {
    if (beams.back()) engine::destroy(*beams.back());
    beams.pop_back();
  }

  for (size_t i = 0; i < n; ++i) {
    // After a beam was dropped below, the list is one short: the rest wait for next frame.
    if (beams.size() != n) continue;
    if (hits_[i]->compareTag("Enemy")) {
      if (beams[i]) lay(*beams[i], hits_[i]->transform().position());
    } else {
      if (beams[i]) engine::destroy(*beams[i]);
      beams.erase(beams.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void Lightnings::lay(engine::GameObject& beam, const engine::vec3& target) const {
  const engine::vec3 from = transform().position();
  engine::Transform& t = beam.transform();
  t.setPosition((from + target) * 0.5f);
  t.lookAt(target, engine::math::kUp);
  engine::vec3 scale = t.localScale();
  scale.z = glm::distance(from, target);
  t.setLocalScale(scale);
}

void Lightnings::onDisable() {
  for (auto& beam : beams)
    if (beam) engine::destroy(*beam);
  beams.clear();
}
