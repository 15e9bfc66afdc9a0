/*
 * Holds a body's settings and last set velocities in plain members, and reads or drives the Bullet
 * body behind slot_ when there is one. Most setters store the value first and then report through
 * changed(), which does nothing while slot_ is null, so a body can be configured before
 * activation. Forces and plain torques add up in force_ and torque_, while impulses and velocity
 * changes act at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics::PhysicsWorld;
using physics::toBt;
using physics::toGlm;

// Velocities are read through the getters, so a copy of a moving body starts with Bullet's current
// motion, not the cached members.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      isKinematic_(o.isKinematic_),
      useGravity_(o.useGravity_),
      detectCollisions_(o.detectCollisions_),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody::~Rigidbody() {
  if (slot_)
    if (auto* w = PhysicsWorld::current()) w->removeBody(*this);
}

void Rigidbody::describe(Fields& f) {
  f("mass", mass_);
  f("drag", drag_);
  f("angularDrag", angularDrag_);
  f("useGravity", useGravity_);
  f("isKinematic", isKinematic_);
  f("detectCollisions", detectCollisions_);
  f("constraints", constraints_);
  f("velocity", velocity_);
  f("angularVelocity", angularVelocity_);
}

void Rigidbody::engineActivate() { PhysicsWorld::acquire().addBody(*this); }

// Uses current(), not acquire(), so that leaving never creates a physics world.
void Rigidbody::engineDeactivate() {
  if (auto* w = PhysicsWorld::current()) w->removeBody(*this);
}

void Rigidbody::changed(bool rebuildColliders) {
  if (!slot_) return;
  if (auto* w = PhysicsWorld::current()) w->bodyChanged(*this, rebuildColliders);
}

void Rigidbody::setIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  // With no Bullet body the getters return these members, so a kinematic body reports zero until a
  // velocity is set.
  if (on) velocity_ = angularVelocity_ = vec3(0);
  isKinematic_ = on;
  changed(true);
}
void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  changed(false);
}
void Rigidbody::setDetectCollisions(bool on) {
  if (detectCollisions_ == on) return;
  detectCollisions_ = on;
  changed(true);
}
void Rigidbody::setMass(float m) {
  // The floor keeps the division by mass_ in addForce finite: setMass(0) stores 0.0001.
  mass_ = std::max(m, 1e-4f);
  changed(false);
}
void Rigidbody::setDrag(float d) { drag_ = std::max(d, 0.0f); }
void Rigidbody::setAngularDrag(float d) { angularDrag_ = std::max(d, 0.0f); }
void Rigidbody::setConstraints(int bits) {
  constraints_ = bits;
  changed(false);
}

namespace {
// Null without a slot, and also for a slot that holds no btRigidBody, such as a kinematic one.
btRigidBody* bodyOf(physics::BodySlot* slot) { return slot ? slot->body.get() : nullptr; }
}  // namespace

vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = bodyOf(slot_)) return toGlm(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(const vec3& v) {
  velocity_ = v;
  if (btRigidBody* b = bodyOf(slot_)) {
    b->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, and setting its velocity does not wake it.
    b->activate(true);
  }
}

vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = bodyOf(slot_)) return toGlm(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const vec3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = bodyOf(slot_)) {
    b->setAngularVelocity(toBt(w));
    b->activate(true);
  }
}

void Rigidbody::addForce(const vec3& f, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      force_ += f;
      break;
    case ForceMode::Acceleration:
      // Scaled by mass so that mass cancels out: 3 on a mass of 2 adds a force of 6.
      force_ += f * mass_;
      break;
    case ForceMode::Impulse:
      // An impulse of 10 on a mass of 2 adds 5 at once; repeated calls add up because velocity()
      // reads back the new value.
      setVelocity(velocity() + f / mass_);
      break;
    case ForceMode::VelocityChange:
      setVelocity(velocity() + f);
      break;
  }
}

void Rigidbody::addTorque(const vec3& t, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* b = bodyOf(slot_);
  switch (mode) {
    case ForceMode::Force:
      torque_ += t;
      break;
    case ForceMode::Impulse:
      // Bullet applies its own inertia tensor here, so without a Bullet body the impulse has no
      // effect.
      if (b) {
        b->applyTorqueImpulse(toBt(t));
        b->activate(true);
      }
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // An angular acceleration over one step, or a change of angular velocity now.
      const vec3 dw = mode == ForceMode::Acceleration ? t * Time::fixedDeltaTime() : t;
      setAngularVelocity(angularVelocity() + dw);
      break;
    }
  }
}

}  // namespace engine
