#include "game/player/PlayerMissiles.h"

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/MissileCounter.h"

void PlayerMissiles::describe(engine::Fields& f) {
  f("missile", missile);
  f("fire", fire);
  f("spawnR", spawnR, engine::Required{});
  f("spawnL", spawnL, engine::Required{});
  f("fireRate", fireRate);
  f("ShotSound", ShotSound);
  f("time", time);
  f("active", active);
  f("rightLaunched", rightLaunched);
}

void PlayerMissiles::operations(engine::Operations<PlayerMissiles>& ops) {
  ops("Active", &PlayerMissiles::Active);
}

void PlayerMissiles::update() {
  if (active) {
    // Each step reads what the one before it left: a left launch and the first climb share a
    // frame, and the clamp at the top holds the next right launch until the frame after.
    const float step = fireRate * engine::Time::deltaTime();
    if (time == 1) {
      rightLaunched = true;
      launch(spawnR, true);
    }
    if (rightLaunched && time < 1) time -= step;
    if (time <= 0) {
      time = 0;
      rightLaunched = false;
      launch(spawnL, false);
    }
    if (!rightLaunched && time >= 0) time += step;
    if (time >= 1) time = 1;
  }

  if (GameManager::missilesAmount > kMaxMissiles) GameManager::missilesAmount = kMaxMissiles;
  MissileCounter::count = GameManager::missilesAmount;
}

void PlayerMissiles::launch(const engine::Ref<engine::Transform>& point, bool right) {
  if (point) {
    const engine::vec3 position = point->position();
    const engine::quat rotation = point->rotation();
    if (missile) engine::instantiate(*missile, position, rotation);
    if (fire) engine::instantiate(*fire, position, rotation);
  }
  // Nudged off the end it launched from, so the next frame moves on from there.
  time += right ? -0.01f : 0.01f;
  GameManager::missilesAmount -= 1;
  if (ShotSound) ShotSound->play();
}
