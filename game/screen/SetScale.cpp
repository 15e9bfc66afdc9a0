#include "game/screen/SetScale.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SetScale::describe(engine::Fields& f) {
  f("scaleSpeed", scaleSpeed);
  f("active", active);
}

void SetScale::operations(engine::Operations<SetScale>& ops) {
  ops("ResetScale", &SetScale::ResetScale);
}

void SetScale::ResetScale() {
  transform().setLocalScale({0, 0, 0});
  active = true;
}

void SetScale::fixedUpdate() {
  if (!active) return;
  const engine::vec3 s = transform().localScale();
  // Only x and y are tested: the step past 1 is set back to exactly 1 the step after.
  if (s.x > 1 || s.y > 1) {
    transform().setLocalScale({1, 1, 1});
    active = false;
    return;
  }
  transform().setLocalScale(s + engine::vec3(scaleSpeed * engine::Time::fixedDeltaTime()));
}
