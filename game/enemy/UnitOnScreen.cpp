#include "game/enemy/UnitOnScreen.h"

#include "engine/physics/Collider.h"
#include "game/enemy/Drone.h"
#include "game/enemy/FlyingEnemyMovement.h"
#include "game/enemy/LinearMove.h"
#include "game/enemy/Turret.h"
#include "game/enemy/Turret2.h"
#include "game/flow/GameManager.h"

namespace {
const std::string kUntagged = "Untagged";
const std::string kEnemy = "Enemy";
}  // namespace

void UnitOnScreen::describe(engine::Fields& f) {
  f("isDead", isDead);
  f("visible", visible);
}

void UnitOnScreen::start() {
  engine::GameObject& self = gameObject();
  turret = self.getComponent<Turret>();
  turret2 = self.getComponent<Turret2>();
  drone = self.getComponent<Drone>();
  tr = self;
  linmov = self.getComponent<LinearMove>();
  fem = self.getComponent<FlyingEnemyMovement>();
}

void UnitOnScreen::onGui() {
  // A sleeping unit is switched off again on the next frame, because its turret and path
  // mover start armed and a turret re-arms itself when it picks a target. One switch-off per
  // frame, after that frame's routines, gives what a zero-second routine per GUI event
  // would, without a routine a frame for every sleeping unit.
  if (!visible) switchOffDue_ = true;
}

void UnitOnScreen::lateUpdate() {
  if (!switchOffDue_) return;
  switchOffDue_ = false;
  Toggle(false, kUntagged);
}

void UnitOnScreen::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& self = gameObject();
  if (other.compareTag("Activate")) {
    visible = true;
    startRoutine(ComponentsToggle(kWakeDelay, true, kEnemy));
    // A copy made from a template is named "BOSS(Clone)" and counts as an ordinary unit.
    if (self.name == "BOSS" && !notified && GameManager::i)
      GameManager::i->ShowNotification(GameManager::kBossWarning);
    notified = true;
  }
  if (other.compareTag("Destroy") && self.name != "BOSS") {
    // Not awake when it goes, so its health component pays nothing for it.
    visible = false;
    startRoutine(ComponentsToggle(0, false, kUntagged));
    engine::destroy(self);
  }
}

engine::Routine UnitOnScreen::ComponentsToggle(float timer, bool val, std::string tag) {
  co_await engine::WaitForSeconds(timer);
  Toggle(val, tag);
}

void UnitOnScreen::Toggle(bool val, const std::string& tag) {
  if (turret) turret->active = val;
  if (turret2) turret2->active = val;
  if (drone) drone->setEnabled(val);
  if (linmov) linmov->active = val;
  if (fem) fem->setEnabled(val);
  if (tr && tr->tag != "Drone") tr->tag = tag;
}
