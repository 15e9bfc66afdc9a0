#include "game/registry.h"

#include "game/services/Register.h"

namespace game {
void registerComponents() { registerServicesComponents(); }
}  // namespace game
