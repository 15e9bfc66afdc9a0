/*
 * Turns its object by a share of the remaining angle each frame, toward the helicopter or back to
 * no rotation.
 */
#include "game/enemy/AutoAim.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/player/Heli.h"

namespace math = engine::math;

void AutoAim::update() {
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();
  if (Heli::i) {
    const engine::quat toward =
        math::lookRotation(Heli::i->transform().position() - t.position(), math::kUp);
    // With rotationSpeed 5 and a 0.02 s frame, this covers a tenth of the remaining turn.
    t.setRotation(math::slerp(t.rotation(), toward, rotationSpeed * dt));
  } else {
    t.setRotation(math::slerp(t.rotation(), math::kIdentity, rotationSpeed * 0.5f * dt));
  }
}
