#pragma once
// A score label with a best kept in the plain preferences: "Score:" and the score; a score
// above the stored best is written when the label is switched off.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class HighScore : public engine::Behaviour {
  ENGINE_COMPONENT(HighScore)

  int score = 0;
  // The stored best, read before the first frame.
  int highScore = 0;
  std::string highScoreKey = "HighScore";
  engine::Ref<engine::Text> gui;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  int shown_ = -1;
};
