#include "game/registry.h"

#include "game/camera/Register.h"
#include "game/enemy/Register.h"
#include "game/flow/Register.h"
#include "game/player/Register.h"
#include "game/projectiles/Register.h"
#include "game/props/Register.h"
#include "game/screen/Register.h"
#include "game/services/Register.h"
#include "game/ui/Register.h"

namespace game {
void registerComponents() {
  // Once per process; inside, every folder registers each of its types exactly once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerCameraComponents();
  registerEnemyComponents();
  registerFlowComponents();
  registerPlayerComponents();
  registerProjectileComponents();
  registerPropComponents();
  registerScreenComponents();
  registerServicesComponents();
  registerWidgetComponents();
}
}  // namespace game
