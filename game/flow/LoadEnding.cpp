/*
 * Schedules its own exit as soon as it awakes, and picks the destination only when the delay is
 * over.
 */
#include "game/flow/LoadEnding.h"

#include "game/flow/CampaignProgress.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/Progress.h"

void LoadEnding::describe(engine::Fields& f) {
  f("delayLoading", delayLoading);
  f("map4value", map4value);
}

void LoadEnding::operations(engine::Operations<LoadEnding>& ops) {
  ops("LoadLevel", &LoadEnding::LoadLevel);
}

void LoadEnding::awake() {
  progress::useCommonSalt();
  OneSittingCounter::diedTimes = 0;
  // The string repeats the name given in operations, so the two change together.
  invoke("LoadLevel", delayLoading);
}

void LoadEnding::LoadLevel() { campaign::loadScene(campaign::exitScene(map4value)); }
