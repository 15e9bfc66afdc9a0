#pragma once
// The main camera's shake for big events (see CameraShake for the start and restart
// contract). Its twin is the ExplodeShake on the same object.
#include "game/camera/CameraShake.h"

class ExplodeShake;

class SuperShake : public CameraShake {
  ENGINE_COMPONENT(SuperShake)

  engine::Ref<ExplodeShake> es;

  void describe(engine::Fields& f) override;
  void start() override;

 protected:
  const engine::Behaviour* twin() const override;
};
