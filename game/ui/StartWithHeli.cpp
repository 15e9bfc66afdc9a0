#include "game/ui/StartWithHeli.h"

#include "game/flow/GameManager.h"

void StartWithHeli::start() {
  if (engine::Transform* child = transform().child(GameManager::currentPlayer))
    child->gameObject().setActive(true);
}
