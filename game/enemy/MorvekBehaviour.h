#pragma once
// A one-shot trigger: the player's helicopter flying into it starts the explosion shake and
// the trigger is gone.
#include "engine/core/World.h"

class ExplodeShake;

class MorvekBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(MorvekBehaviour)

  engine::Ref<ExplodeShake> explShake;

  void describe(engine::Fields& f) override;
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
};
