#include "game/enemy/EnemyMovement.h"

#include "engine/core/Time.h"

namespace {
// How often a chaser without a player looks for one again (a helicopter respawns).
constexpr float kLookInterval = 1;
}  // namespace

void EnemyMovement::describe(engine::Fields& f) {
  f("player", player);
  f("nav", nav);
}

void EnemyMovement::awake() {
  player = engine::findWithTag("Player");
  nav = gameObject().getComponent<engine::NavMeshAgent>();
}

void EnemyMovement::update() {
  if (!player && engine::Time::time() >= nextLook_) {
    player = engine::findWithTag("Player");
    nextLook_ = engine::Time::time() + kLookInterval;
  }
  // Without a player the agent keeps its last destination.
  if (player && nav) nav->setDestination(player->transform().position());
}
