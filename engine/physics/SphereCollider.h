/*
 * Sphere-shaped collider that adds just a radius to PrimitiveCollider; set it through setRadius so
 * the shape change is reported.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public PrimitiveCollider {
  ENGINE_COMPONENT(SphereCollider)
  float radius() const { return radius_; }
  void setRadius(float r);

  void describe(Fields& f) override;
  std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
