#include "game/enemy/BossRocket.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/player/Heli.h"

namespace math = engine::math;

void BossRocket::describe(engine::Fields& f) {
  f("mainVehicle", mainVehicle, engine::Required{});
  f("aim", aim, engine::Required{});
  f("startDelay", startDelay);
  f("hasLaunched", hasLaunched);
}

void BossRocket::update() {
  // Everything waits for the boss; a boss that is gone wakes nothing any more.
  if (!mainVehicle || !mainVehicle->visible) return;
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();

  if (startDelay > 0) {
    if (Heli::i && !Heli::i->dead) startDelay -= dt;
  } else if (aim && !hasLaunched) {
    if (math::distance(t.position(), aim->position()) >= kLaunchDistance) {
      // As vectors from the world's origin: the glide swings in an arc and still ends there.
      t.setPosition(math::slerp(t.position(), aim->position(), 2 * dt));
      if (Heli::i)
        t.setRotation(math::slerp(
            t.rotation(), math::lookRotation(Heli::i->transform().position() - t.position()),
            2.5f * dt));
    } else {
      hasLaunched = true;
    }
  }

  if (!hasLaunched) return;
  t.setPosition(t.position() + t.forward() * (dt * kFlightSpeed));
  // The end is counted from the first flight frame; asking again later would change nothing.
  if (!endRequested_) {
    engine::destroy(gameObject(), kFlightTime);
    endRequested_ = true;
  }
  if (t.childCount() > 0)
    if (auto* look = t.child(0)->gameObject().getComponent<engine::Renderer>())
      look->setEnabled(true);
}

std::optional<std::string> BossRocket::CheckData(engine::Component& c,
                                                 const engine::Validator::Surroundings&) {
  const engine::Transform& t = c.transform();
  if (t.childCount() > 0 && t.child(0)->gameObject().getComponent<engine::Renderer>())
    return std::nullopt;
  return "has no renderer on its first child to show at launch";
}
