#include "game/registry.h"

#include "game/player/Register.h"

namespace game {
void registerComponents() { registerPlayerComponents(); }
}  // namespace game
