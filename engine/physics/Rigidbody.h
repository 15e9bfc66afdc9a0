#pragma once
// A rigid body: kinematic (moved by its Transform, which the physics step follows) or dynamic
// (moved by the physics step, which writes its pose back to the Transform). Its colliders are
// those on its object and on descendants without a rigid body of their own.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

namespace physics {
struct BodySlot;
class PhysicsWorld;
}  // namespace physics

enum class ForceMode {
  Force,           // mass * distance / time^2, over the next step
  Acceleration,    // distance / time^2, over the next step, whatever the mass
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, whatever the mass
};

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
  FreezeNone = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Off: the body's colliders take part in no contact, trigger or query.
  bool detectCollisions() const { return detectCollisions_; }
  void setDetectCollisions(bool on);
  float mass() const { return mass_; }
  void setMass(float m);
  // Fraction of the velocity lost per second (v *= 1 - drag * dt each step, never below 0).
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  int constraints() const { return constraints_; }
  void setConstraints(int bits);

  vec3 velocity() const;
  void setVelocity(const vec3& v);
  // Radians per second about each world axis.
  vec3 angularVelocity() const;
  void setAngularVelocity(const vec3& w);
  // Only dynamic bodies respond.
  void addForce(const vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const vec3& torque, ForceMode mode = ForceMode::Force);

  void describe(Fields& f) override;
  void engineActivate() override;
  void engineDeactivate() override;

 private:
  friend class physics::PhysicsWorld;
  void changed(bool rebuildColliders);
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool detectCollisions_ = true;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = 0;
  vec3 velocity_{0};
  vec3 angularVelocity_{0};
  vec3 force_{0};
  vec3 torque_{0};
  physics::BodySlot* slot_ = nullptr;
};

}  // namespace engine
