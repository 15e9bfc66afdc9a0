#include "game/registry.h"

#include "game/player/RegisterArms.h"

namespace game {
void registerComponents() { registerArmsComponents(); }
}  // namespace game
