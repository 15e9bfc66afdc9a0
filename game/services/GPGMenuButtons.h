#pragma once
// Menu buttons for the game services' two screens.
#include "engine/core/World.h"

class GPGMenuButtons : public engine::Behaviour {
  ENGINE_COMPONENT(GPGMenuButtons)

  static void operations(engine::Operations<GPGMenuButtons>& ops);
  void OpenAchievementsTable();
  void OpenScoresTable();
};
