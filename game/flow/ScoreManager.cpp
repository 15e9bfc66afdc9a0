/*
 * Builds a map's score by adding the frame-to-frame change of GameManager::score to the score
 * stored for the map before. awake() records the scene name from which the later methods derive
 * the map number, so it has to run first. On the "HStext" label, update() shows a stored score
 * instead, picked by the four map-won flags.
 */
#include "game/flow/ScoreManager.h"

#include "engine/core/GameObject.h"
#include "game/flow/CampaignProgress.h"
#include "game/flow/GameCompletionManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Progress.h"
#include "game/flow/WinManager.h"

void ScoreManager::describe(engine::Fields& f) {
  f("score", score);
  f("map1HS", map1HS);
  f("map2HS", map2HS);
  f("map3HS", map3HS);
  f("map4HS", map4HS);
  f("scoreText", scoreText);
  f("ScoreSaveAllowed", ScoreSaveAllowed);
  f("text", text);
  f("scene", scene);
}

void ScoreManager::operations(engine::Operations<ScoreManager>& ops) {
  ops("SaveLevelScore", &ScoreManager::SaveLevelScore);
}

void ScoreManager::awake() {
  text = gameObject().getComponent<engine::Text>();
  scene = campaign::activeSceneName();
  ScoreSaveAllowed = true;
}

int ScoreManager::furthestMapBeaten() const {
  using G = GameCompletionManager;
  // Only an unbroken run from map 1 counts: flags 1,1,0,0 give 2, while 1,0,1,0 matches no run and
  // gives 0.
  const int pattern[] = {G::map1won, G::map2won, G::map3won, G::map4won};
  for (int beaten = 1; beaten <= campaign::kMaps; ++beaten) {
    bool matches = true;
    for (int map = 1; map <= campaign::kMaps; ++map)
      matches = matches && pattern[map - 1] == (map <= beaten ? 1 : 0);
    if (matches) return beaten;
  }
  return 0;
}

void ScoreManager::start() {
  progress::useCommonSalt();
  // Indexed by the number of the map before: map 3 reads the score of map 2 with map2HS as its
  // default. Slot 0 only fills the place of map 1, which starts from 0.
  const int carriedDefaults[] = {0, map1HS, map2HS, map3HS};
  if (const int map = campaign::mapOfScene(scene))
    score = map == 1 ? 0 : campaign::readScore(map - 1, carriedDefaults[map - 1]);

  highScoreLabel_ = gameObject().name == "HStext";
  if (highScoreLabel_) {
    int* shown[] = {&map1HS, &map2HS, &map3HS, &map4HS};
    if (const int map = furthestMapBeaten())
      *shown[map - 1] = campaign::readScore(map, *shown[map - 1]);
  }
  // Sets the baseline, so points already on the counter are not taken as earned in the first
  // update.
  lastGameScore_ = GameManager::score;
}

void ScoreManager::update() {
  // Points earned in the map count toward its score; the life reward that takes the level's
  // score back to 0 takes nothing from it.
  const int earned = GameManager::score - lastGameScore_;
  // A drop means the counter restarted, so its present value is what was earned since: going from
  // 50 to 10 adds 10, not -40.
  if (campaign::mapOfScene(scene)) score += earned < 0 ? GameManager::score : earned;
  lastGameScore_ = GameManager::score;

  if (!text) return;
  const int map = highScoreLabel_ ? furthestMapBeaten() : 0;
  const int* shown[] = {&score, &map1HS, &map2HS, &map3HS, &map4HS};
  // The map is compared as well as the score, because two maps with equal scores still need
  // different prefixes.
  if (*shown[map] == shownScore_ && map == shownMap_) return;
  shownScore_ = *shown[map];
  shownMap_ = map;
  static const char* const kPrefixes[] = {
      nullptr, "LEVEL 1 SCORE: ", "LEVEL 2 SCORE: ", "LEVEL 3 SCORE: ", "LOCAL HIGHSCORE: "};
  text->text = (map ? std::string(kPrefixes[map]) : scoreText) + std::to_string(shownScore_);
}

void ScoreManager::SaveLevelScore() {
  if (!WinManager::exit || !ScoreSaveAllowed) return;
  const int map = campaign::mapOfScene(scene);
  int* fields[] = {&map1HS, &map2HS, &map3HS, &map4HS};
  if (map >= 1 && map <= 3 && score > *fields[map - 1]) {
    *fields[map - 1] = score;
    campaign::storeScore(map, score);
  } else if (map == 4 && score > campaign::readScore(4, map4HS)) {
    map4HS = score;
    campaign::storeScore(4, score);
  }
  // Used up even when the score was no improvement, so a second call does nothing.
  ScoreSaveAllowed = false;
}
