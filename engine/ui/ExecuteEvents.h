#pragma once
// Delivery of UI events to the components of an object that implement a handler interface.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

// Whether an active and enabled component of obj implements H.
template <class H>
bool hasHandler(const GameObject& obj) {
  for (auto& c : obj.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Calls call(H&) on every active and enabled component of obj implementing H, in component
// order. A handler that switches a later one off (or the object) stops that one from being
// called. Returns whether any was called.
template <class H, class F>
bool execute(GameObject* obj, F&& call) {
  if (!obj || !obj->activeInHierarchy()) return false;
  // Handlers may add components, so the list is copied first; on the stack, as events come
  // every frame while a finger drags.
  constexpr size_t kInline = 16;
  Component* inlineList[kInline];
  std::vector<Component*> spill;
  size_t n = 0;
  for (auto& c : obj->components()) {
    if (!dynamic_cast<H*>(c.get())) continue;
    if (n < kInline)
      inlineList[n] = c.get();
    else
      spill.push_back(c.get());
    ++n;
  }
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = i < kInline ? inlineList[i] : spill[i - kInline];
    if (!c->isActiveAndEnabled() || !obj->activeInHierarchy()) continue;
    call(*dynamic_cast<H*>(c));
    any = true;
  }
  return any;
}

// The object itself or its nearest ancestor with a handler of H; null when none has one.
template <class H>
GameObject* eventHandler(GameObject* obj) {
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
    if (hasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Delivers to eventHandler<H>(obj) and returns that object.
template <class H, class F>
GameObject* executeHierarchy(GameObject* obj, F&& call) {
  GameObject* target = eventHandler<H>(obj);
  if (target) execute<H>(target, call);
  return target;
}

}  // namespace engine::ui
