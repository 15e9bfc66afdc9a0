/*
 * Runs one action button from weapon count to refill. Each frame CheckButtonState switches the
 * joystick, button and image together, then shows either the weapon's icon or the ad panel,
 * depending on the kind's count in GameManager. While the panel shows, its timer fills, and a full
 * timer raises that count, which brings the weapon back. Presses go through acceptsInput, so
 * switching the joystick off also blocks firing. The spawn event renews the weapon references and
 * loads the stored fill; death and disabling save it.
 */
#include "game/player/PlayerActionButton.h"

#include "engine/core/Time.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/flow/GameManager.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"

void PlayerActionButton::describe(engine::Fields& f) {
  f("isMissiles", isMissiles);
  f("isSuperRocket", isSuperRocket);
  f("isShield", isShield);
  f("currentButton", currentButton);
  f("icon", icon);
  f("count", count);
  f("ad", ad);
  f("adTimer", adTimer);
  f("adTrigger", adTrigger);
  f("buttonReactivationTime", buttonReactivationTime);
}

void PlayerActionButton::operations(engine::Operations<PlayerActionButton>& ops) {
  ops("Init", &PlayerActionButton::Init);
  ops("Save", &PlayerActionButton::Save);
  ops("Load", &PlayerActionButton::Load);
}

// These strings are storage keys, odd spelling included: changing one leaves fills saved under the
// old key unread. The first flag that matches wins.
std::string_view PlayerActionButton::fillKey() const {
  if (isMissiles) return "MissilesfillAmount";
  if (isShield) return "SheildFillAmount";
  if (isSuperRocket) return "SpecialFillAmount";
  return {};
}

void PlayerActionButton::onEnable() {
  onHeliSpawn.add(this, &PlayerActionButton::Init);
  onHeliDead.add(this, &PlayerActionButton::Save);
  currentButtonImage = gameObject().getComponent<engine::Image>();
}

void PlayerActionButton::onDisable() {
  onHeliSpawn.remove(this, &PlayerActionButton::Init);
  onHeliDead.remove(this, &PlayerActionButton::Save);
  Save();
}

void PlayerActionButton::Init() {
  if (Heli::i) {
    engine::GameObject& heli = Heli::i->gameObject();
    pm = heli.getComponent<PlayerMissiles>();
    psr = heli.getComponent<PlayerSuperRocket>();
    ps = heli.getComponent<PlayerSheild>();
  }
  // This zero lasts only for a button without a kind: for the others Load overwrites it with the
  // stored fill, or with 0 when none is stored.
  if (ad && !ad->activeSelf() && adTimer) adTimer->setFillAmount(0);
  if (!fillKey().empty()) Load();
}

void PlayerActionButton::Save() {
  const std::string_view key = fillKey();
  if (key.empty() || !adTimer) return;
  engine::EncryptedPrefs::setFloat(key, adTimer->fillAmount());
}

void PlayerActionButton::Load() {
  const std::string_view key = fillKey();
  if (key.empty() || !adTimer) return;
  adTimer->setFillAmount(engine::EncryptedPrefs::getFloat(key, 0));
}

bool PlayerActionButton::helicopterLive() const { return Heli::i && !Heli::i->dead; }

bool PlayerActionButton::acceptsInput() const {
  return Heli::i && Joystick::i && Joystick::i->enabled();
}

void PlayerActionButton::CheckButtonState() {
  if (!currentButton) return;
  const bool live = helicopterLive();
  const bool paused = GameManager::i && GameManager::i->OnPause;
  const bool complete = GameManager::i && GameManager::i->isLevelComplete;

  auto setUsable = [&](bool usable) {
    if (Joystick::i) Joystick::i->setEnabled(usable);
    currentButton->setEnabled(usable);
    if (currentButtonImage) currentButtonImage->setEnabled(usable);
  };

  if (!live || complete) {
    // Only input is cut here: the interactable flag, the panel and the icon stay as they were last
    // set.
    setUsable(false);
  } else {
    setUsable(!paused);
    bool interactable = currentButton->interactable;
    if (isMissiles) {
      interactable = GameManager::missilesAmount >= 1;
      // Between a helicopter's creation and its start pm may still be the last one's, or
      // nothing: the stop is skipped then.
      if (!interactable && pm) pm->Active(false);
    }
    if (isSuperRocket) interactable = GameManager::specialAmount > 0;
    if (isShield) interactable = GameManager::sheildAmount > 0;
    currentButton->interactable = interactable;
    // Ammunition gained while the timer runs empties it, so a half-finished refill is lost.
    if (interactable && adTimer) adTimer->setFillAmount(0);
    if (ad) ad->setActive(!interactable);
    if (count) count->setActive(interactable);
    if (icon) icon->setActive(interactable);
  }

  if (adTrigger) adTrigger->interactable = live && !paused;
  if (!live || complete) return;
  if (!ad || !ad->activeSelf() || !adTimer) return;

  // At the default 0.1 per second a 0.02 s frame adds 0.002, so about 500 such frames fill the
  // timer. The frame that reaches 1 only returns; the next one grants, and the one after sees the
  // new count, zeroes the timer and hides the panel, which keeps the grant from repeating.
  if (adTimer->fillAmount() < 1) {
    adTimer->setFillAmount(adTimer->fillAmount() +
                           buttonReactivationTime * engine::Time::deltaTime());
    return;
  }
  if (isMissiles)
    GameManager::missilesAmount += kMissileGrant;
  else if (isSuperRocket)
    GameManager::specialAmount += kSpecialGrant;
  else if (isShield)
    GameManager::sheildAmount += kSheildGrant;
}

void PlayerActionButton::onPointerDown(engine::PointerEventData&) {
  if (!acceptsInput()) return;
  // The weapons may be missing between a helicopter's creation and its start.
  if (isMissiles && GameManager::missilesAmount > 0 && pm) pm->Active(true);
  if (isSuperRocket && GameManager::specialAmount > 0 && psr) psr->SuperWeapon();
  if (isShield && GameManager::sheildAmount > 0 && ps) ps->Active(true);
}

void PlayerActionButton::onPointerUp(engine::PointerEventData&) {
  if (!acceptsInput()) return;
  // No count test, unlike the press: the stop must get through even when the last missile is gone.
  if (isMissiles && pm) pm->Active(false);
}
