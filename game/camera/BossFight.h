#pragma once
// Halts the rig when it reaches a boss-fight volume and all but freezes forward and backward
// aim for the rest of the level.
#include "engine/core/World.h"

class Scroll;
class CameraAim;

class BossFight : public engine::Behaviour {
  ENGINE_COMPONENT(BossFight)

  engine::Ref<Scroll> scroll;
  engine::Ref<CameraAim> camaim;

  void describe(engine::Fields& f) override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
