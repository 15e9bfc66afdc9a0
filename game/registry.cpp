#include "game/registry.h"

#include "game/enemy/RegisterLevel.h"
#include "game/player/Register.h"
#include "game/player/RegisterArms.h"
#include "game/services/Register.h"

namespace game {
void registerComponents() {
  registerPlayerComponents();
  registerArmsComponents();
  registerServicesComponents();
  registerLevelComponents();
}
}  // namespace game
