#pragma once
// The enemy turret whose shot sound is chosen in the scene data and may be absent. Rotation
// parts and SpoolFiring only look for a Turret, so they never see this kind.
#include "game/enemy/TurretBase.h"

class Turret2 : public TurretBase {
  ENGINE_COMPONENT(Turret2)

  engine::Ref<engine::AudioSource> fireSound2;

  void describe(engine::Fields& f) override { describeWith(f, "fireSound2", fireSound2); }
  static void operations(engine::Operations<Turret2>& ops);

 protected:
  engine::AudioSource* shotSound() override { return fireSound2.get(); }
};
