/*
 * Ties named axis objects to one process-wide list of raw pointers. Registering appends an
 * address, and lookups scan the list by name. An axis takes itself off the list when it is
 * destroyed or assigned a different name, so the list holds no dangling entries.
 */
#include "engine/input/VirtualAxis.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
ResetOnTest resetAxes([] { VirtualAxisRegistry::clear(); });
}  // namespace

// Registration belongs to the object's address and is never copied. A registered target keeps its
// place when the name is unchanged.
VirtualAxis& VirtualAxis::operator=(const VirtualAxis& o) {
  // Renaming a registered axis would leave it listed under a name it no longer has.
  if (registered() && o.name != name) VirtualAxisRegistry::forget(*this);
  name = o.name;
  value = o.value;
  matchWithInputManager = o.matchWithInputManager;
  return *this;
}

VirtualAxis::~VirtualAxis() { VirtualAxisRegistry::forget(*this); }

bool VirtualAxis::registered() const {
  auto& a = VirtualAxisRegistry::axes();
  return std::find(a.begin(), a.end(), this) != a.end();
}

std::vector<VirtualAxis*>& VirtualAxisRegistry::axes() {
  // Never destroyed: axes that are statics themselves may leave it during shutdown.
  static auto* list = new std::vector<VirtualAxis*>();
  return *list;
}

bool VirtualAxisRegistry::registerAxis(VirtualAxis& axis) {
  // This also refuses the same object twice, since the search finds the axis itself.
  if (find(axis.name)) {
    log::error("There is already a virtual axis named " + axis.name + " registered.");
    return false;
  }
  axes().push_back(&axis);
  return true;
}

void VirtualAxisRegistry::unregisterAxis(std::string_view name) {
  std::erase_if(axes(), [name](const VirtualAxis* a) { return a->name == name; });
}

VirtualAxis* VirtualAxisRegistry::find(std::string_view name) {
  for (auto* a : axes())
    if (a->name == name) return a;
  return nullptr;
}

size_t VirtualAxisRegistry::count() { return axes().size(); }
void VirtualAxisRegistry::clear() { axes().clear(); }
// Matches by address, not name, so destroying an unregistered copy leaves its registered namesake
// listed.
void VirtualAxisRegistry::forget(const VirtualAxis& axis) { std::erase(axes(), &axis); }

}  // namespace engine
