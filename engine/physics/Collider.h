#pragma once
// The base of every collider. A collider with no rigid body on its object or an ancestor is
// static; one under a rigid body moves with it (see Rigidbody.h).
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
namespace physics {
struct ColliderSlot;
class PhysicsWorld;
}  // namespace physics

class Collider : public Component {
 public:
  static constexpr std::string_view kTypeName = "Collider";

  Collider();
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  // The nearest rigid body on this object or an ancestor that takes part in physics, or null.
  Rigidbody* attachedRigidbody() const;
  // Unique and increasing in creation order (copies made by instantiate get new ones).
  uint64_t serial() const { return serial_; }

  void describe(Fields& f) override;
  void engineActivate() override;
  void engineDeactivate() override;

  // Engine side: the collider's pose in the world (its Transform with the centre offset).
  virtual void worldPose(vec3& position, quat& rotation) const;
  // Engine side: a new Bullet shape for the given world scale of the object.
  virtual std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const = 0;

 protected:
  // Subclasses call this when a field that shapes the collider changes at run time.
  void shapeChanged();
  virtual vec3 centerOffset() const { return vec3(0); }

 private:
  friend class physics::PhysicsWorld;
  bool isTrigger_ = false;
  uint64_t serial_;
  physics::ColliderSlot* slot_ = nullptr;
};

// A collider of a primitive shape, offset from its object by a centre (in local units).
class PrimitiveCollider : public Collider {
 public:
  const vec3& center() const { return center_; }
  void setCenter(const vec3& c);
  void describe(Fields& f) override;

 protected:
  vec3 centerOffset() const override { return center_; }

 private:
  vec3 center_{0};
};

}  // namespace engine
