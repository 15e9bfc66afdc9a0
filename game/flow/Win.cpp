#include "game/flow/Win.h"

#include "game/flow/GameManager.h"
#include "game/player/Heli.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ToggleShooting.h"

void Win::start() { startRoutine(Winner()); }

engine::Routine Win::Winner() {
  // Uncapped on purpose: the level manager's frame step brings anything above 6 back.
  GameManager::lives += 1;
  if (GameManager::i) GameManager::i->ShowNotification(GameManager::kLifeRewardNotice);

  co_await engine::WaitForSeconds(1);

  if (!Heli::i) co_return;
  engine::GameObject& heli = Heli::i->gameObject();
  if (auto* shooting = heli.getComponent<ToggleShooting>()) shooting->ToggleComponents(false);
  if (GameManager::i) {
    GameManager::i->isLevelComplete = true;
    if (GameManager::i->EndStats) GameManager::i->EndStats->setActive(true);
  }
  // From here the helicopter ignores the stick and comes to rest.
  if (auto* movement = heli.getComponent<PlayerMovement>()) {
    movement->joyReset = true;
    movement->speed = 0;
    movement->velocity = engine::vec3(0);
  }
}
