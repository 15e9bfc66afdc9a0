#include "game/registry.h"

#include "game/flow/Register.h"
#include "game/player/Register.h"
#include "game/services/Register.h"

namespace game {
void registerComponents() {
  registerServicesComponents();
  registerFlowComponents();
  registerPlayerComponents();
}
}  // namespace game
