#pragma once
// The per-map score label. In a map it shows the score carried in from the map before plus
// what is earned here, and keeps it for the map when the stage-clear screen leaves. On the map
// selection, the label named "HStext" shows the stored score of the furthest map beaten.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class ScoreManager : public engine::Behaviour {
  ENGINE_COMPONENT(ScoreManager)

  // The map's running score: carried in before the first frame, then raised by the points
  // earned in the map.
  int score = 0;
  // Defaults for the stored scores, the values the "HStext" label shows, and what maps 1 to 3
  // compare with when saving.
  int map1HS = 0;
  int map2HS = 0;
  int map3HS = 0;
  int map4HS = 0;
  std::string scoreText = "SCORE: ";
  // The map's score may still be saved: once per scene.
  bool ScoreSaveAllowed = true;
  engine::Ref<engine::Text> text;
  // The active scene when the label was created.
  std::string scene;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<ScoreManager>& ops);
  void awake() override;
  void start() override;
  void update() override;

  void SaveLevelScore();

 private:
  // The flags' pattern on the "HStext" label: the furthest map beaten, 0 for none.
  int furthestMapBeaten() const;
  bool highScoreLabel_ = false;
  int lastGameScore_ = 0;
  int shownScore_ = -1;
  int shownMap_ = -1;
};
