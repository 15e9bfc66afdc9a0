#include "game/registry.h"

#include "game/enemy/RegisterLevel.h"
#include "game/flow/Register.h"
#include "game/player/Register.h"
#include "game/player/RegisterArms.h"
#include "game/services/Register.h"

namespace game {
void registerComponents() {
  registerServicesComponents();
  registerFlowComponents();
  registerPlayerComponents();
  registerArmsComponents();
  registerLevelComponents();
}
}  // namespace game
