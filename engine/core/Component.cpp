/*
 * Passes a component's enabling, activation and teardown on to the current World, which holds the
 * hook lists, queued starts, delayed invokes and routines. Behaviour's engine calls turn
 * activation into hook registration followed by the overridable callbacks. The registry at the end
 * finds component types by name with a linear search.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
bool Component::compareTag(std::string_view tag) const { return gameObject_->tag == tag; }
const std::string& Component::tag() const { return gameObject_->tag; }
const std::string& Component::name() const { return gameObject_->name; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Until the component is attached and awake, only the flag changes; GameObject reads enabled_
  // when it later decides whether to activate.
  if (!gameObject_ || !awoken_ || destroyed_) return;
  World* w = World::current();
  if (!w) return;
  // An enabled component on an inactive object stays inactive. Comparing with active_ avoids
  // repeating an activation or deactivation that is already in effect.
  bool shouldBeActive = on && gameObject_->activeInHierarchy();
  if (shouldBeActive && !active_) w->activateComponent(*this);
  if (!shouldBeActive && active_) w->deactivateComponent(*this);
}

// ---- Behaviour ----

Behaviour::~Behaviour() {
  // There may be no world at this point, so current() is tested; otherwise the hook lists must
  // drop this pointer before the memory goes.
  if (World* w = World::current()) w->hookRemove(*this);
}

void Behaviour::engineAwake() { awake(); }
void Behaviour::engineActivate() {
  World& w = World::get();
  w.hookAdd(*this);
  // Skipped when a start has run or is waiting, so switching off and on does not queue another.
  if (!started_ && !startQueued_) w.queueStart(*this);
  onEnable();
}
void Behaviour::engineDeactivate() {
  World::get().hookRemove(*this);
  onDisable();
}
void Behaviour::engineDestroy() {
  onDestroy();
  if (World* w = World::current()) {
    w->cancelInvokes(*this, "");
    w->stopRoutines(*this);
  }
}

void Behaviour::scheduleInvoke(std::string name, std::function<void()> call, float seconds) {
  World::get().scheduleInvoke(*this, std::move(name), std::move(call), seconds);
}

void Behaviour::invoke(std::string_view operation, float seconds) {
  const Operation* op = type().operation(operation);
  if (!op) {
    log::error("invoke: " + std::string(typeName()) + " has no operation named \"" +
               std::string(operation) + "\"");
    return;
  }
  // The lambda holds its own copy of the operation. It is called with an empty array, so a
  // parameter of the bound method receives its value-initialised default, such as 0 for an int.
  Operation fn = *op;
  scheduleInvoke(
      std::string(operation), [this, fn] { fn(*this, Json::array()); }, seconds);
}
bool Behaviour::isInvoking(std::string_view operation) const {
  return World::get().isInvoking(*this, operation);
}
bool Behaviour::isInvoking() const { return World::get().isInvoking(*this, ""); }
void Behaviour::cancelInvoke() { World::get().cancelInvokes(*this, ""); }
void Behaviour::cancelInvoke(std::string_view operation) {
  if (!operation.empty()) World::get().cancelInvokes(*this, operation);
}
uint64_t Behaviour::startRoutine(Routine routine) {
  return World::get().startRoutine(*this, std::move(routine));
}
void Behaviour::stopRoutine(uint64_t id) { World::get().stopRoutine(id); }
void Behaviour::stopAllRoutines() { World::get().stopRoutines(*this); }

// ---- registry ----

namespace {
// A function-local static is built on first use, so registering works even during static
// initialisation of another source file.
std::vector<const ComponentType*>& registry() {
  static std::vector<const ComponentType*> types;
  return types;
}
}  // namespace

void ComponentRegistry::addType(const ComponentType& type) {
  // Two registrations of one name would let the later silently win over the earlier; that
  // is a mistake in the registration code, caught at start.
  if (find(type.name))
    throw std::logic_error("component type \"" + std::string(type.name) + "\" is registered twice");
  // Only the address is stored, so the type must outlive the registry's use; the static inside
  // componentType<T>() does.
  registry().push_back(&type);
}
const ComponentType* ComponentRegistry::find(std::string_view name) {
  for (auto* t : registry())
    if (t->name == name) return t;
  return nullptr;
}
std::vector<const ComponentType*> ComponentRegistry::all() { return registry(); }

}  // namespace engine
