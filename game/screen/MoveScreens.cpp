/*
 * Each update moves the panel first, then lifts it back to the floor if it overshot; without a
 * canvas it moves unchecked.
 */
#include "game/screen/MoveScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveScreens::describe(engine::Fields& f) {
  f("speed", speed);
  f("posfix", posfix);
  f("canv", canv);
}

void MoveScreens::awake() { canv = engine::find("MenuCanvas"); }

void MoveScreens::update() {
  transform().translate({0, speed * engine::Time::fixedDeltaTime(), 0});
  if (!canv) return;
  // A canvas at 540 with posfix 1 gives 1080.
  const float floor = canv->transform().position().y * (1 + posfix);
  engine::vec3 p = transform().position();
  if (p.y < floor) {
    p.y = floor;
    transform().setPosition(p);
  }
}
