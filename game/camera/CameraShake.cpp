#include "game/camera/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/camera/ExplodeShake.h"
#include "game/camera/SuperShake.h"

void CameraShake::onEnable() { decay = shakeIntensity; }

void CameraShake::update() {
  // Giving way to a running twin still leaves this frame's jolt.
  if (const engine::Behaviour* other = twin(); other && other->enabled()) setEnabled(false);
  if (!(decay > 0)) {
    setEnabled(false);
    return;
  }
  // The offsets add up; only something that places the camera every frame pulls it back.
  engine::Transform& t = transform();
  t.setPosition(t.position() + engine::Random::insideUnitSphere() * decay);
  decay -= engine::Time::unscaledDeltaTime();
}

template <class Twin>
void TwinShake<Twin>::describe(engine::Fields& f) {
  f("decay", decay);
  f("es", es);
  f("shakeIntensity", shakeIntensity);
}

template <class Twin>
void TwinShake<Twin>::start() {
  es = gameObject().getComponent<Twin>();
  setEnabled(false);
}

template <class Twin>
const engine::Behaviour* TwinShake<Twin>::twin() const {
  return es.get();
}

template class TwinShake<ExplodeShake>;
template class TwinShake<SuperShake>;
