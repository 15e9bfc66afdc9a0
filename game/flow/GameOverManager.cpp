/*
 * Runs the mission-failed screen from hidden to open to left. awake finds the parts and start puts
 * them in their hidden state; Failed sets dead, which makes update colour the background, and
 * schedules StopTime. Retry clears dead, restores time and reloads the scene, while Exit sets the
 * flag that makes update fade out and loads the next scene. Parts may be missing, so their uses
 * are guarded.
 */
#include "game/flow/GameOverManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/CampaignProgress.h"
#include "game/flow/EndScreen.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/Progress.h"
#include "game/flow/ReplayCounter.h"
#include "game/screen/MoveScreens.h"

void GameOverManager::describe(engine::Fields& f) {
  f("paused", paused);
  f("unpaused", unpaused);
  f("map4value", map4value);
  f("mb", mb);
  f("fade", fade);
  f("retry", retry);
  f("canvas", canvas);
  f("HUD", HUD);
  f("dead", dead);
  f("exit", exit);
  f("ms", ms);
  f("mf", mf);
}

void GameOverManager::operations(engine::Operations<GameOverManager>& ops) {
  ops("Failed", &GameOverManager::Failed);
  ops("Retry", &GameOverManager::Retry);
  ops("Exit", &GameOverManager::Exit);
  ops("StopTime", &GameOverManager::StopTime);
}

void GameOverManager::awake() {
  end_screen::Parts parts = end_screen::find(gameObject(), "GOFadeImage");
  mb = parts.background;
  fade = parts.fade;
  canvas = parts.canvas;
  HUD = parts.hud;
  if (engine::GameObject* obj = end_screen::named(gameObject(), "Retry"))
    retry = obj->getComponent<engine::Button>();
  ms = end_screen::panel(gameObject(), "GameOverScreen");
  mf = end_screen::panel(gameObject(), "MissionFailed");
  // Hidden only after the lookup, since the search outside the screen's tree finds active objects
  // only; advanceFade switches it on again.
  if (fade) fade->setActive(false);
}

void GameOverManager::start() {
  // Exit later reads the map 4 flag under whatever salt is in force, so it is chosen here.
  progress::useCommonSalt();
  dead = false;
  exit = false;
  if (ms) ms->setEnabled(false);
  if (mf) mf->setEnabled(false);
  if (mb) mb->color = engine::Color(0, 0, 0, 0);
  if (canvas) canvas->setEnabled(false);
}

void GameOverManager::Failed() {
  dead = true;
  if (ms) ms->setEnabled(true);
  if (mf) mf->setEnabled(true);
  if (canvas) canvas->setEnabled(true);
  if (retry) {
    if (auto* events = engine::EventSystem::current())
      events->setSelectedGameObject(&retry->gameObject());
  }
  if (HUD) HUD->setEnabled(false);
  invoke("StopTime", kStopTimeDelay);
  Snapshot();
}

void GameOverManager::Snapshot() {
  const auto& snapshot = dead ? paused : unpaused;
  if (snapshot) snapshot->transitionTo(0.01f);
}

void GameOverManager::update() {
  // The fixed step's length, not the frame time: the fades go on while time stands still.
  const float step = engine::Time::fixedDeltaTime();
  if (mb) {
    if (dead) {
      // With a step of 0.02, red gains 0.01 and alpha 0.02 a frame, so after about 50 frames they
      // reach 0.5 and 1 together and the colour is pinned there.
      mb->color.r += step / 2;
      mb->color.a += step;
    }
    if (mb->color.r >= 0.5f) mb->color = engine::Color(0.5f, 0, 0, 1);
  }
  if (exit) end_screen::advanceFade(fade, step);
}

void GameOverManager::StopTime() { engine::Time::setTimeScale(0); }

void GameOverManager::Retry() {
  // Cleared before Snapshot, which picks the mix from this flag.
  dead = false;
  engine::Time::setTimeScale(1);
  OneSittingCounter::diedTimes = 0;
  Snapshot();
  campaign::reloadActiveScene();
  ReplayCounter::replay += 1;
}

void GameOverManager::Exit() {
  exit = true;
  OneSittingCounter::diedTimes = 0;
  ReplayCounter::replay = 0;
  campaign::loadScene(campaign::exitScene(map4value));
}
