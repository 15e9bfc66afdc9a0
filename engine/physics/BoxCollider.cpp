#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BoxCollider::setSize(const vec3& s) {
  size_ = s;
  shapeChanged();
}
void BoxCollider::describe(Fields& f) {
  PrimitiveCollider::describe(f);
  f("size", size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const vec3& scale) const {
  const vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(physics::toBt(half));
  // Bullet rounds a box's edges and corners by its margin (0.04 by default): a sphere at a
  // corner would meet it 3 cm late. A thin margin keeps the box nearly sharp; a thin box needs
  // a thinner one still.
  box->setMargin(std::min(0.01f, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace engine
