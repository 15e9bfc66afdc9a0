#include "game/enemy/LinearMove2.h"

#include "engine/core/Time.h"

void LinearMove2::describe(engine::Fields& f) {
  f("stopTimer", stopTimer);
  f("speed", speed);
  f("rot", rot);
}

void LinearMove2::operations(engine::Operations<LinearMove2>& ops) {
  ops("Stop", &LinearMove2::Stop);
}

void LinearMove2::update() {
  const float dt = engine::Time::deltaTime();
  transform().rotate(rot * dt, engine::Space::Self);
  // Along the axes as they stand after this frame's turn.
  transform().translate(speed * dt, engine::Space::Self);
}
