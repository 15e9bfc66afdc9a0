#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Collides with the height grid of the Terrain on the same object.
class TerrainCollider : public Collider {
  ENGINE_COMPONENT(TerrainCollider)
  void worldPose(vec3& position, quat& rotation) const override;
  std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const override;
  // The terrain's grid changed: rebuild the shape.
  void refresh() { shapeChanged(); }
};

}  // namespace engine
