/*
 * Connects a collider component to the physics world: activation adds it, deactivation or
 * destruction removes it, and shape edits are reported while it holds a slot. The pose and the
 * owning body are worked out from the Transform on request, not stored.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t nextSerial = 1;
}

Collider::Collider() : serial_(nextSerial++) {}
// slot_ is not copied and starts null, so the copy does not pass for a collider already in the
// world.
Collider::Collider(const Collider& o)
    : Component(o), isTrigger_(o.isTrigger_), serial_(nextSerial++) {}

Collider::~Collider() {
  if (slot_)
    if (auto* w = physics::PhysicsWorld::current()) w->removeCollider(*this);
}

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // An inactive or disabled body does not end the search; a live one further up can still own this
  // collider.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

void Collider::describe(Fields& f) { f("isTrigger", isTrigger_); }

void Collider::engineActivate() { physics::PhysicsWorld::acquire().addCollider(*this); }

void Collider::engineDeactivate() {
  if (auto* w = physics::PhysicsWorld::current()) w->removeCollider(*this);
}

void Collider::shapeChanged() {
  // Without a slot there is nothing in the world to update, so setters are harmless before
  // activation.
  if (!slot_) return;
  if (auto* w = physics::PhysicsWorld::current()) w->colliderChanged(*this);
}

void Collider::worldPose(vec3& position, quat& rotation) const {
  const Transform& t = transform();
  rotation = t.rotation();
  const vec3 c = centerOffset();
  position = c == vec3(0) ? t.position() : t.transformPoint(c);
}

void PrimitiveCollider::setCenter(const vec3& c) {
  center_ = c;
  shapeChanged();
}

void PrimitiveCollider::describe(Fields& f) {
  Collider::describe(f);
  f("center", center_);
}

}  // namespace engine
