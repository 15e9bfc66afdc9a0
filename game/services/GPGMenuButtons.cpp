#include "game/services/GPGMenuButtons.h"

#include "game/services/GPGManager.h"

void GPGMenuButtons::operations(engine::Operations<GPGMenuButtons>& ops) {
  ops("OpenAchievementsTable", &GPGMenuButtons::OpenAchievementsTable);
  ops("OpenScoresTable", &GPGMenuButtons::OpenScoresTable);
}

// A menu run without the manager (a test scene) gets buttons that do nothing.
void GPGMenuButtons::OpenAchievementsTable() {
  if (GPGManager::i) GPGManager::i->ShowAchievementsUI();
}

void GPGMenuButtons::OpenScoresTable() {
  if (GPGManager::i) GPGManager::i->ShowLeaderboard();
}
