#pragma once
// The main camera's shake for ordinary explosions (see CameraShake for the start and restart
// contract). Its twin is the SuperShake on the same object.
#include "game/camera/CameraShake.h"

class SuperShake;

class ExplodeShake : public CameraShake {
  ENGINE_COMPONENT(ExplodeShake)

  engine::Ref<SuperShake> es;

  void describe(engine::Fields& f) override;
  // Both shakes are placed enabled and stand ready, stopped, after their first frame.
  void start() override;

 protected:
  const engine::Behaviour* twin() const override;
};
