#pragma once
// Button actions of the campaign's scenes: the four maps, the intro fly-over, the map
// selection and the way back to the main menu.
#include "engine/core/World.h"

class LevelLoader : public engine::Behaviour {
  ENGINE_COMPONENT(LevelLoader)

  static void operations(engine::Operations<LevelLoader>& ops);

  void LoadLevel1();
  void LoadLevel2();
  void LoadLevel3();
  void LoadLevel4();
  void LoadCutscene();
  void LoadMain();
  // The main menu is build index 0.
  void LoadMenu();
};
