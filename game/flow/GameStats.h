#pragma once
// Keeps a copy of the retry count and the score across scene loads; a button can put them back.
// The first one created is kept and every later copy a scene brings removes itself.
#include "engine/core/World.h"

class GameStats : public engine::Behaviour {
  ENGINE_COMPONENT(GameStats)

  static inline engine::Ref<GameStats> Instance;

  int Replays = 0;
  int Score = 0;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<GameStats>& ops);
  void awake() override;
  void start() override;

  void SavePlayer();
};
