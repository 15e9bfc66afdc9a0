#pragma once
// Grows its object from nothing to full size on the physics step; each enabling starts over.
#include "engine/core/World.h"

class SetScale : public engine::Behaviour {
  ENGINE_COMPONENT(SetScale)

  // Growth per second of physics time.
  float scaleSpeed = 3;
  bool active = true;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<SetScale>& ops);
  void onEnable() override { ResetScale(); }
  void start() override { ResetScale(); }
  void fixedUpdate() override;

  void ResetScale();
};
