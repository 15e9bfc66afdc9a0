#pragma once
// Gives the big camera shake when its object is destroyed, cutting a running explosion shake.
#include "engine/core/World.h"

class ExplodeShake;
class SuperShake;

class SuperShakeTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(SuperShakeTrigger)

  engine::Ref<ExplodeShake> explodeShake;
  engine::Ref<SuperShake> superShake;

  void describe(engine::Fields& f) override;
  void awake() override;
  void onDestroy() override;
};
