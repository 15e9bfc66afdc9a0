#pragma once
// The level run manager of the gameplay scene and the game state every subsystem shares.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager)

  // Game state carried from run to run through the encrypted store.
  static inline int score = 0;
  static inline int highScore = 0;
  static inline int lives = 0;
  static inline int missilesAmount = 0;
  static inline int sheildAmount = 0;
  static inline int specialAmount = 0;
  static inline int currentLevel = 0;
  static inline int currentPlayer = 0;
  // The manager of the loaded gameplay scene; set once its scene has loaded, never cleared.
  static inline engine::Ref<GameManager> i;

  bool OnPause = false;
  bool isLevelComplete = false;
  engine::Event onHeliDead;
  engine::Event onHighscore;
  engine::Ref<engine::GameObject> EndStats;
  int deaths = 0;
  int kills = 0;
  std::vector<engine::Ref<engine::GameObject>> powerupsContainer;
  std::vector<engine::Ref<engine::GameObject>> notifications;
  int lifeAdCount = 0;
  int lvlCount = 0;

  void describe(engine::Fields& f) override;
};
