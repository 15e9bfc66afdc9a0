/*
 * Turns a radius, an end-to-end height and an axis into a Bullet capsule, and reports each
 * setter's change through shapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
  height_ = h;
  shapeChanged();
}
void CapsuleCollider::setDirection(CapsuleDirection d) {
  direction_ = d;
  shapeChanged();
}
void CapsuleCollider::describe(Fields& f) {
  PrimitiveCollider::describe(f);
  f("radius", radius_);
  f("height", height_);
  f("direction", direction_);
}

// Bullet's capsule height excludes the caps, so they are subtracted. With radius 0.5, height 2,
// direction Y and scale (1, 3, 2), r is 0.5 * 2 = 1 and the straight part is 2 * 3 - 2 = 4.
std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const vec3& scale) const {
  const vec3 s = glm::abs(scale);
  float along, across;
  switch (direction_) {
    case CapsuleDirection::X:
      along = s.x, across = std::max(s.y, s.z);
      break;
    case CapsuleDirection::Z:
      along = s.z, across = std::max(s.x, s.y);
      break;
    default:
      along = s.y, across = std::max(s.x, s.z);
      break;
  }
  const float r = std::max(std::abs(radius_) * across, 1e-4f);
  // A height shorter than the two caps leaves no straight part, making a sphere.
  const float straight = std::max(std::abs(height_) * along - 2 * r, 0.0f);
  switch (direction_) {
    case CapsuleDirection::X:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case CapsuleDirection::Z:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine
