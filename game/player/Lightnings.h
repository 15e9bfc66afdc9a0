#pragma once
// One emitter of the lightning aura: every frame it stretches a beam from itself to each
// enemy within reach on its target layers.
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

class Lightnings : public engine::Behaviour {
  ENGINE_COMPONENT(Lightnings)

  // Stretched along its own forward axis.
  engine::Ref<engine::GameObject> beamPrefab;
  float effectRadius = 50;
  engine::LayerMask targetMask;

  void describe(engine::Fields& f) override;

  void update() override;
  void onDisable() override;

  const std::vector<engine::Ref<engine::GameObject>>& liveBeams() const { return beams; }

 private:
  void lay(engine::GameObject& beam, const engine::vec3& target) const;

  std::vector<engine::Ref<engine::GameObject>> beams;
  // Reused from frame to frame.
  std::vector<engine::Collider*> hits_;
};
