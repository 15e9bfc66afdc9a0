/*
 * Keeps a spawn point on the nearest clear lane beside its parent's line. On creation it hands its
 * transform to the GameManager, and each update then tests the lanes through isClear and moves
 * that same transform.
 */
#include "game/camera/RigSpawnPoint.h"

#include "engine/physics/Physics.h"
#include "game/flow/GameManager.h"

void RigSpawnPoint::describe(engine::Fields& f) {
  f("clearance", clearance);
  f("laneWidth", laneWidth);
  f("lanesEachSide", lanesEachSide);
}

void RigSpawnPoint::awake() {
  if (GameManager::i) GameManager::i->playerSpawn = &transform();
}

// True when no collider within clearance belongs to an object with one of these tags or the name
// BOSS.
bool RigSpawnPoint::isClear(const engine::vec3& point) {
  engine::Physics::overlapSphere(point, clearance, near_);
  for (const engine::Collider* c : near_) {
    const engine::GameObject& o = c->gameObject();
    if (o.tag == "Enemy" || o.tag == "Drone" || o.tag == "Plane" || o.tag == "Explosion" ||
        o.tag == "SuperExplosion" || o.name == "BOSS")
      return false;
  }
  return true;
}

void RigSpawnPoint::update() {
  engine::Transform& t = transform();
  engine::Transform* rig = t.parent();
  if (!rig) return;
  // Lanes by distance from the rig's line: 0, then one step to either side, and so on.
  engine::vec3 local = t.localPosition();
  // With laneWidth 8 and lanesEachSide 3, k from 0 to 6 tries x = 0, -8, 8, -16, 16, -24, 24.
  for (int k = 0; k <= 2 * lanesEachSide; ++k) {
    const int step = (k + 1) / 2;
    const float x = (k % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(step) * laneWidth;
    if (isClear(rig->transformPoint({x, local.y, local.z}))) {
      local.x = x;
      break;
    }
  }
  // With every lane blocked, local.x is unchanged and the point stays in its last lane.
  t.setLocalPosition(local);
}
