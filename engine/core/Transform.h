#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale in a hierarchy. Every GameObject has exactly one.
class Transform : public Component {
 public:
  static constexpr std::string_view kTypeName = "Transform";
  const ComponentType& type() const override;
  std::unique_ptr<Component> clone() const override;

  Transform() = default;
  Transform(const Transform& o);
  ~Transform() override = default;

  // World space.
  vec3 position() const;
  void setPosition(const vec3& p);
  quat rotation() const;
  void setRotation(const quat& q);
  vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
  void setEulerAngles(const vec3& e) { setRotation(math::euler(e)); }
  void setPositionAndRotation(const vec3& p, const quat& q);
  vec3 lossyScale() const;

  // Local space.
  const vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const vec3& p);
  const quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const quat& q);
  vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
  void setLocalEulerAngles(const vec3& e) { setLocalRotation(math::euler(e)); }
  const vec3& localScale() const { return localScale_; }
  void setLocalScale(const vec3& s);

  vec3 forward() const { return rotation() * math::kForward; }
  vec3 right() const { return rotation() * math::kRight; }
  vec3 up() const { return rotation() * math::kUp; }
  void setForward(const vec3& f) { setRotation(math::lookRotation(f)); }
  void setUp(const vec3& u) { setRotation(math::fromToRotation(math::kUp, u)); }

  void translate(const vec3& delta, Space space = Space::Self);
  void rotate(const vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const vec3& axis, float degrees, Space space = Space::Self);
  void rotateAround(const vec3& point, const vec3& axis, float degrees);
  void lookAt(const vec3& target, const vec3& up = math::kUp);
  void lookAt(const Transform& target, const vec3& up = math::kUp) { lookAt(target.position(), up); }

  vec3 transformPoint(const vec3& p) const;
  vec3 inverseTransformPoint(const vec3& p) const;
  vec3 transformDirection(const vec3& d) const { return rotation() * d; }
  vec3 inverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }
  vec3 transformVector(const vec3& v) const;
  vec3 inverseTransformVector(const vec3& v) const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like a drag in an editor.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // "A/B/C" below this transform, by names; sees inactive objects too.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  void detachChildren();

  // Bumped on every change of this transform or an ancestor (physics and rendering sync).
  uint64_t version() const;

 protected:
  virtual void onTransformParentChanged() {}
  // After a change of parent or of the order among siblings; formerParent is the parent before
  // (the same as parent() for a reorder). UI layouts listen here.
  virtual void onHierarchyChanged(Transform* formerParent) { (void)formerParent; }
  void markDirty();

 private:
  friend class GameObject;
  friend class World;
  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
};

}  // namespace engine
