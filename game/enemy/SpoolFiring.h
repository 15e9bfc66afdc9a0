#pragma once
// The rotary gun: its Turret only aims, the barrel assembly spins while the turret is armed,
// and one shot leaves each time the barrels have turned by one barrel's share of a revolution,
// as long as the aim point lies inside the turret's cone. At most one shot per frame.
#include "engine/core/World.h"

class Turret;
class Rotate;

class SpoolFiring : public engine::Behaviour {
  ENGINE_COMPONENT(SpoolFiring)

  engine::Ref<Turret> mTurret;
  engine::Ref<Rotate> rotate;
  int numberOfBarrels = 1;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
};
