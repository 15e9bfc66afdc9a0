/*
 * Runs the shield as a countdown on sheildTime. While it is active, each frame keeps the collider
 * off and the bubble shown, until countDown swaps them back and loads the length of the next
 * shield. Every frame also caps the charges and copies them to SheildCounter.
 */
#include "game/player/PlayerSheild.h"

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/SheildCounter.h"

void PlayerSheild::describe(engine::Fields& f) {
  f("sheild", sheild, engine::Required{});
  f("sparks", sparks, engine::Required{});
  f("sheildTimer", sheildTimer);
  f("active", active);
  f("inAction", inAction);
  f("sheildTime", sheildTime);
}

void PlayerSheild::operations(engine::Operations<PlayerSheild>& ops) {
  ops("Active", &PlayerSheild::Active);
}

void PlayerSheild::awake() {
  playerCollider = gameObject().getComponent<engine::CapsuleCollider>();
}

void PlayerSheild::start() {
  if (sheild) sheild->setActive(false);
  sheildTime = kSpawnSheildTime;
  active = true;
}

void PlayerSheild::SheildActive() {
  if (active) {
    inAction = true;
    if (playerCollider) playerCollider->setEnabled(false);
    if (sheild) sheild->setActive(true);
    // A paid shield starts at exactly its full length; that first frame takes the charge.
    if (sheildTime == sheildTimer) GameManager::sheildAmount -= 1;
    countDown();
  } else if (inAction) {
    countDown();
  }

  if (GameManager::sheildAmount > kMaxSheilds) GameManager::sheildAmount = kMaxSheilds;
  SheildCounter::count = GameManager::sheildAmount;
}

void PlayerSheild::countDown() {
  sheildTime -= engine::Time::deltaTime();
  // SheildHit also subtracts from sheildTime, so it can be well below 0 here. The reload assigns
  // rather than adds, so no deficit reaches the next shield.
  if (sheildTime > 0) return;
  if (sparks) sparks->play();
  active = false;
  sheildTime = sheildTimer;
  if (sheild) sheild->setActive(false);
  if (playerCollider) playerCollider->setEnabled(true);
  inAction = false;
}
