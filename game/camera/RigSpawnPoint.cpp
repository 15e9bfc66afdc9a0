#include "game/camera/RigSpawnPoint.h"

#include "game/flow/GameManager.h"

void RigSpawnPoint::awake() {
  if (GameManager::i) GameManager::i->playerSpawn = &transform();
}
