#pragma once
// A wild enemy rocket: a random speed factor drawn once, then a random walk. Its lifetime, its
// turn limit and its travel all count per frame in fixed-step units, whatever the frame rate.
// It ends through the MissileDeath on its object.
#include "game/projectiles/ProjectileBase.h"

class MissileDeath;

class UnguidedMissile : public ProjectileBase {
  ENGINE_COMPONENT(UnguidedMissile)

  float Lifetime = 5;
  engine::vec3 rndDir{0};
  engine::Ref<MissileDeath> md;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
};
