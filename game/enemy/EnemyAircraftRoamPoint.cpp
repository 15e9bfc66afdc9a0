/*
 * Notes its offset from the main camera at start, then follows the helicopter's x and the camera's
 * z while keeping its own height.
 */
#include "game/enemy/EnemyAircraftRoamPoint.h"

#include "engine/render/Camera.h"
#include "game/player/Heli.h"

namespace {
// Without a main camera, distances are taken from the world's origin.
engine::vec3 cameraPosition() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->transform().position() : engine::vec3(0);
}
}  // namespace

void EnemyAircraftRoamPoint::start() {
  i = this;
  offset = transform().position() - cameraPosition();
}

void EnemyAircraftRoamPoint::update() {
  if (!Heli::i) return;
  engine::Transform& t = transform();
  const engine::vec3 heli = Heli::i->transform().position();
  // Only the offset's z is used: 60 with the camera at z 200 gives z 260.
  t.setPosition({heli.x, t.position().y, cameraPosition().z + offset.z});
}
