#include "game/registry.h"

#include "game/flow/Register.h"

namespace game {
void registerComponents() { registerFlowComponents(); }
}  // namespace game
