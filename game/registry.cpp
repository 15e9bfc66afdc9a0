#include "game/registry.h"

namespace game {
void registerComponents() {}
}  // namespace game
