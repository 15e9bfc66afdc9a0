/*
 * Turns a radius and a scale into a Bullet sphere; changing the radius reports a shape change.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}
void SphereCollider::describe(Fields& f) {
  PrimitiveCollider::describe(f);
  f("radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const vec3& scale) const {
  // Largest axis wins, signs dropped: radius 0.5 at scale (1, -3, 2) gives 1.5. The floor keeps a
  // zero radius from collapsing the sphere.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * s, 1e-4f));
}

}  // namespace engine
