#pragma once
// The enemy turret whose shot sound is the sound source on its own object.
#include "game/enemy/TurretBase.h"

class Turret : public TurretBase {
  ENGINE_COMPONENT(Turret)

  engine::Ref<engine::AudioSource> fireSound;

  void describe(engine::Fields& f) override { describeWith(f, "fireSound", fireSound); }
  static void operations(engine::Operations<Turret>& ops);

 protected:
  engine::AudioSource* shotSound() override { return fireSound.get(); }
  void takeSound() override { fireSound = gameObject().getComponent<engine::AudioSource>(); }
};
