/*
 * Describes a box by its full local size, which createShape scales, halves and floors into
 * Bullet's half extents.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public PrimitiveCollider {
  ENGINE_COMPONENT(BoxCollider)
  const vec3& size() const { return size_; }
  void setSize(const vec3& s);

  void describe(Fields& f) override;
  std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const override;

 private:
  vec3 size_{1};
};

}  // namespace engine
