#include "game/registry.h"

#include "game/flow/Register.h"
#include "game/player/Register.h"

namespace game {
void registerComponents() {
  registerFlowComponents();
  registerPlayerComponents();
}
}  // namespace game
