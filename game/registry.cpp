#include "game/registry.h"

#include "game/enemy/RegisterLevel.h"
#include "game/player/Register.h"
#include "game/player/RegisterArms.h"

namespace game {
void registerComponents() {
  registerPlayerComponents();
  registerArmsComponents();
  registerLevelComponents();
}
}  // namespace game
