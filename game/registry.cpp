#include "game/registry.h"

#include "game/flow/Register.h"
#include "game/services/Register.h"

namespace game {
void registerComponents() {
  registerServicesComponents();
  registerFlowComponents();
}
}  // namespace game
