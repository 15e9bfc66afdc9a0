/*
 * Stores a pose relative to the parent and derives world values by walking up the chain of
 * parents. World setters convert their value to local space and end in a local setter, which calls
 * markDirty on the whole subtree; the world matrix is then rebuilt on the next read. parent_ and
 * children_ mirror each other, so setParent changes both before it restores the pose or notifies.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const ComponentType& Transform::type() const {
  static const ComponentType t = [] {
    ComponentType ct;
    ct.name = "Transform";
    return ct;
  }();
  return t;
}

std::unique_ptr<Component> Transform::clone() const { return std::make_unique<Transform>(*this); }

// Copies the local pose only. The copy starts without parent or children and with a dirty matrix,
// so cloning never links it into the original's hierarchy.
Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

// Goes down to the children even when this node is already dirty, because every change has to
// raise the version of the whole subtree.
void Transform::markDirty() {
  dirty_ = true;
  ++version_;
  for (auto* c : children_) c->markDirty();
}

uint64_t Transform::version() const {
  uint64_t v = version_;
  return v;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    // Asking the parent through its getter refreshes dirty ancestors first, so a clean node always
    // has clean ancestors.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

vec3 Transform::position() const { return vec3(localToWorldMatrix()[3]); }

// Takes the world point back through the parent's matrix: under an unrotated, unscaled parent at x
// = 10, world x = 12 becomes local x = 2.
void Transform::setPosition(const vec3& p) {
  if (parent_)
    setLocalPosition(vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1)));
  else
    setLocalPosition(p);
}

// Multiplies the local rotations up the chain instead of extracting them from the matrix, so scale
// does not enter into it.
quat Transform::rotation() const {
  quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::setRotation(const quat& q) {
  if (parent_)
    setLocalRotation(glm::normalize(glm::inverse(parent_->rotation()) * q));
  else
    setLocalRotation(glm::normalize(q));
}

void Transform::setPositionAndRotation(const vec3& p, const quat& q) {
  setPosition(p);
  setRotation(q);
}

// Multiplies scales axis by axis and ignores rotations between the levels: 3 under a parent of 2
// gives 6.
vec3 Transform::lossyScale() const {
  vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

void Transform::setLocalPosition(const vec3& p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const quat& q) {
  localRotation_ = q;
  markDirty();
}
void Transform::setLocalScale(const vec3& s) {
  localScale_ = s;
  markDirty();
}

void Transform::translate(const vec3& d, Space space) {
  if (space == Space::Self)
    setPosition(position() + transformDirection(d));
  else
    setPosition(position() + d);
}

void Transform::rotate(const vec3& e, Space space) {
  quat q = math::euler(e);
  if (space == Space::Self)
    setLocalRotation(glm::normalize(localRotation_ * q));
  else
    setRotation(glm::normalize(q * rotation()));
}

void Transform::rotate(const vec3& axis, float degrees, Space space) {
  quat q = math::angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(glm::normalize(localRotation_ * q));
  else
    setRotation(glm::normalize(q * rotation()));
}

void Transform::rotateAround(const vec3& point, const vec3& axis, float degrees) {
  quat q = math::angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(glm::normalize(q * rotation()));
}

void Transform::lookAt(const vec3& target, const vec3& up) {
  vec3 d = target - position();
  // A target at this very position gives no direction, so the rotation is left as it is.
  if (math::magnitude(d) > math::kEpsilonNormalize) setRotation(math::lookRotation(d, up));
}

vec3 Transform::transformPoint(const vec3& p) const {
  return vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
vec3 Transform::inverseTransformPoint(const vec3& p) const {
  return vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1));
}
// The 0 as fourth component leaves translation out; rotation and scale still apply, unlike
// transformDirection, which only rotates.
vec3 Transform::transformVector(const vec3& v) const {
  return vec3(localToWorldMatrix() * glm::vec4(v, 0));
}
vec3 Transform::inverseTransformVector(const vec3& v) const {
  return vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(v, 0));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // no cycles
  // The world pose has to be read before the links change, as it is computed through the old
  // parent.
  vec3 p = position();
  quat r = rotation();
  vec3 s = lossyScale();
  Transform* formerParent = parent_;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    vec3 ps = parent_ ? parent_->lossyScale() : vec3(1);
    // A world scale of 6 under a parent scale of 2 becomes 3 locally. Where the parent's axis is 0
    // the world value is kept, which avoids dividing by zero.
    localScale_ = vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                       ps.z != 0 ? s.z / ps.z : s.z);
    markDirty();
    setRotation(r);
    setPosition(p);
  } else {
    markDirty();
  }
  GameObject& go = gameObject();
  // A new parent can switch a live object on or off. Templates and objects not yet live are left
  // out, so no activation starts for them here.
  if (go.live_ && !go.isTemplate()) {
    bool parentActive = parent_ ? parent_->gameObject().activeInHierarchy() : true;
    go.updateActiveInHierarchy(parentActive);
  }
  onTransformParentChanged();
  // Both notifications come last, when links, pose and activity already have their new values.
  onHierarchyChanged(formerParent);
}

Transform* Transform::child(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" finds the same as "A/B", and an empty path returns this
    // transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // Takes the first match in sibling order and does not go back: if two children are called "A",
    // only the first is searched for the rest of the path.
    for (auto* c : t->children_)
      if (c->gameObject().name == part && !c->gameObject().destroyPending()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, which setParent and other callers have to allow for.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  std::erase(c, this);
  // Clamped after this transform was taken out, so the size is the number of other siblings and a
  // huge index means last.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  onHierarchyChanged(parent_);
}

void Transform::detachChildren() {
  // Iterates over a copy because setParent removes each child from children_.
  auto copy = children_;
  for (auto* c : copy) c->setParent(nullptr);
}

}  // namespace engine
