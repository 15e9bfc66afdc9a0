/*
 * Looks up the helicopter's weapons and shield once in awake, then switches them together with the
 * joystick in ToggleComponents.
 */
#include "game/player/ToggleShooting.h"

#include "game/player/Joystick.h"
#include "game/player/PlayerBullets.h"
#include "game/player/PlayerLasers.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerPlasma.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"

namespace {
template <class T>
void switchWeapon(const engine::Ref<T>& weapon, bool on) {
  if (weapon) weapon->setEnabled(on);
}
}  // namespace

void ToggleShooting::operations(engine::Operations<ToggleShooting>& ops) {
  ops("ToggleComponents", &ToggleShooting::ToggleComponents);
}

// Looks only on this object, so a weapon on a child is not found and ToggleComponents leaves it
// alone.
void ToggleShooting::awake() {
  engine::GameObject& self = gameObject();
  psheild = self.getComponent<PlayerSheild>();
  psurock = self.getComponent<PlayerSuperRocket>();
  pbull = self.getComponent<PlayerBullets>();
  pmiss = self.getComponent<PlayerMissiles>();
  ppla = self.getComponent<PlayerPlasma>();
  plas = self.getComponent<PlayerLasers>();
}

void ToggleShooting::ToggleComponents(bool val) {
  if (Joystick::i) {
    // PlayerMovement reads a disabled stick as released, so switching off also starts its glide
    // and levelling.
    Joystick::i->setEnabled(val);
    Joystick::i->gameObject().setActive(val);
  }
  // The shield component keeps running: with its timer at 0 a raised shield ends next frame.
  // A weapon the template lacks is skipped.
  if (psheild) psheild->sheildTime = val ? psheild->sheildTimer : 0;
  switchWeapon(psurock, val);
  switchWeapon(pbull, val);
  switchWeapon(pmiss, val);
  switchWeapon(ppla, val);
  switchWeapon(plas, val);
}
