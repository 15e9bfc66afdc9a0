#pragma once
// The weapon switch on the helicopter's root: turns the joystick, the shield timer and every
// weapon on or off in one call.
#include "engine/core/World.h"

class PlayerSheild;
class PlayerSuperRocket;
class PlayerBullets;
class PlayerMissiles;
class PlayerPlasma;
class PlayerLasers;

class ToggleShooting : public engine::Behaviour {
  ENGINE_COMPONENT(ToggleShooting)

  static void operations(engine::Operations<ToggleShooting>& ops);
  void awake() override;

  void ToggleComponents(bool val);

 private:
  engine::Ref<PlayerSheild> psheild;
  engine::Ref<PlayerSuperRocket> psurock;
  engine::Ref<PlayerBullets> pbull;
  engine::Ref<PlayerMissiles> pmiss;
  engine::Ref<PlayerPlasma> ppla;
  engine::Ref<PlayerLasers> plas;
};
