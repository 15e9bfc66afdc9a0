/*
 * Owns an object's components and carries changes of its active state through them and down the
 * Transform tree. setActive and attach decide what has to change, and the World performs the
 * waking, activating and deactivating. Those steps can run hooks that change the object again, so
 * state is tested anew after them.
 */
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/World.h"

namespace engine {

namespace detail {
Object* findComponentOn(GameObject& obj, bool (*test)(const Component*)) {
  for (auto& c : obj.components())
    if (test(c.get())) return c.get();
  return nullptr;
}
GameObject* asGameObject(Object* o) { return dynamic_cast<GameObject*>(o); }
Object* toObject(GameObject& o) { return &o; }
std::string prettyTypeName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : t.name();
  // The demangled name is allocated with malloc and has to be freed here; freeing null is
  // harmless.
  std::free(d);
  // Drops the eight characters of the prefix: "engine::Transform" becomes "Transform".
  if (s.rfind("engine::", 0) == 0) s = s.substr(8);
  return s;
}
}  // namespace detail

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
  if (!t) t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // All are marked before the first is freed, so a reference between two components already reads
  // as dead in their destructors.
  for (auto& c : components_) c->markDead();
  markDead();
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.gameObject_ = this;
  components_.push_back(std::move(c));
  if (live_ && activeInHierarchy_) {
    World& w = World::get();
    w.awakeComponent(ref);
    // Awake may have disabled, activated or destroyed the component, or deactivated its object, so
    // each condition is checked afresh.
    if (ref.enabled_ && activeInHierarchy_ && !ref.active_ && !ref.destroyed_) w.activateComponent(ref);
  }
  return ref;
}

Component& GameObject::addComponent(const ComponentType& type) { return attach(type.create()); }

Component* GameObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->typeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // While the object is being built or is a template, only the flag is kept.
  if (!live_ || template_) return;
  Transform* p = transform_->parent();
  updateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyedForGood_;
  // An unchanged state ends the walk here: below a child that is itself switched off, nothing is
  // touched.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& w = World::get();
  if (now) {
    // Components may be added while we walk (awake adding components): index loop.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      // The component is held by a unique_ptr, so this reference survives growth of the vector.
      Component& c = *components_[i];
      if (c.destroyed_) continue;
      w.awakeComponent(c);
      if (c.enabled_ && activeInHierarchy_ && !c.active_ && !c.destroyed_) w.activateComponent(c);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.active_) w.deactivateComponent(c);
    }
    w.stopRoutinesOfObject(*this);
  }
  // The state may have flipped again inside a hook; children follow the final state.
  auto children = transform_->children();
  for (auto* child : children) child->gameObject().updateActiveInHierarchy(activeInHierarchy_);
}

}  // namespace engine
