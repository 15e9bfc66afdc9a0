#pragma once
// The game-services manager: signs the player in, reports the leaderboard score, unlocks and
// advances achievements, opens the services' screens, and keeps the cloud copy of the main
// progress (loaded and merged at the menu's start, committed when the game quits from it).
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class GPGManager : public engine::Behaviour {
  ENGINE_COMPONENT(GPGManager)

  static inline engine::Ref<GPGManager> i;
  engine::Ref<engine::Text> msg;
  std::string leaderboardID;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<GPGManager>& ops);

  void awake() override;
  void start() override;

  void Login();
  int GetScore();
  void ReportScore();
  void ShowLeaderboard();
  void ShowAchievementsUI();
  void UnlockAchievement(const std::string& achievementId);
  void IncrementAchievement(const std::string& achievementId);

  void LoadGameFromCloud();
  void SaveGameToCloud();
  // The cloud content: the seven progress values of the store, as one JSON object.
  static std::string PlayerPrefsToJson();
  // Raises each stored value to the cloud's where the cloud's is larger. False when the merge
  // stopped early (unreadable content, a missing member, a value that is no 32-bit integer).
  static bool LoadPlayerPrefsFromJson(const std::string& json);

 private:
  void writeMsg(const char* text);
};
