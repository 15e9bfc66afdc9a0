#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
  float radius() const { return radius_; }
  void setRadius(float r);
  const vec3& center() const { return center_; }
  void setCenter(const vec3& c);

  void describe(Fields& f) override;
  std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const override;

 protected:
  vec3 centerOffset() const override { return center_; }

 private:
  float radius_ = 0.5f;
  vec3 center_{0};
};

}  // namespace engine
