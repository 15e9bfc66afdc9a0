/*
 * Shows a replay count and a score as text, keeps a copy of the shared counters across scene
 * loads, and stores the best score and two preference values. The labels compare values in update
 * and rebuild their text only on a change. GameStats takes its copy in start and writes it back to
 * the shared counters when SavePlayer is called.
 */
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/HighScore.h"
#include "game/flow/ReplayCounter.h"
#include "game/flow/SaveManager.h"

void ReplayCounter::describe(engine::Fields& f) {
  f("count", count);
  f("text", text);
}

void ReplayCounter::awake() { text = gameObject().getComponent<engine::Text>(); }

void ReplayCounter::update() {
  if (!text || replay == shown_) return;
  shown_ = replay;
  text->text = std::to_string(replay) + count;
}

namespace {
engine::ResetOnTest resetGameStats([] { GameStats::Instance.reset(); });
}

void GameStats::describe(engine::Fields& f) {
  f("Replays", Replays);
  f("Score", Score);
}

void GameStats::operations(engine::Operations<GameStats>& ops) {
  ops("SavePlayer", &GameStats::SavePlayer);
}

void GameStats::awake() {
  if (!Instance) {
    engine::World::get().dontDestroyOnLoad(gameObject());
    Instance = this;
  } else if (Instance.get() != this) {
    // A later copy destroys itself, so the kept instance holds on to the numbers its own start
    // read.
    engine::destroy(gameObject());
  }
}

void GameStats::start() {
  Replays = ReplayCounter::replay;
  Score = GameManager::score;
}

void GameStats::SavePlayer() {
  ReplayCounter::replay = Replays;
  GameManager::score = Score;
}

void HighScore::describe(engine::Fields& f) {
  f("score", score);
  f("highScore", highScore);
  f("highScoreKey", highScoreKey);
  f("gui", gui);
}

void HighScore::start() {
  highScore = engine::Prefs::getInt(highScoreKey, 0);
  gui = gameObject().getComponent<engine::Text>();
}

void HighScore::update() {
  if (!gui || score == shown_) return;
  shown_ = score;
  gui->text = "Score:" + std::to_string(score);
}

void HighScore::onDisable() {
  // A tie is not written: with 500 read at start, 500 leaves the store alone and 501 replaces it.
  if (score <= highScore) return;
  engine::Prefs::setInt(highScoreKey, score);
  engine::Prefs::save();
}

void SaveManager::start() {
  engine::Prefs::setInt("score4", 0);
  engine::Prefs::setInt("level1finished", 1);
}
