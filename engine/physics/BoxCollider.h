#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
  const vec3& size() const { return size_; }
  void setSize(const vec3& s);
  const vec3& center() const { return center_; }
  void setCenter(const vec3& c);

  void describe(Fields& f) override;
  std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const override;

 protected:
  vec3 centerOffset() const override { return center_; }

 private:
  vec3 size_{1};
  vec3 center_{0};
};

}  // namespace engine
