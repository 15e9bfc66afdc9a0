#include "game/registry.h"

#include "game/player/Register.h"
#include "game/player/RegisterArms.h"

namespace game {
void registerComponents() {
  registerPlayerComponents();
  registerArmsComponents();
}
}  // namespace game
