#pragma once
// A HUD or end-of-level label that shows one number of the running level every frame, or the
// "MAX LIVES" label.
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

class StatsText : public engine::Behaviour {
  ENGINE_COMPONENT(StatsText)

  bool isScore = false;
  bool isLives = false;
  bool isKills = false;
  bool isReplays = false;
  engine::Ref<engine::Text> text;
  engine::Ref<GameManager> gm;

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
};
