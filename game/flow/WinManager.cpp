/*
 * Runs the screen that ends a cleared map. awake() gathers its parts, start() hides them, and
 * Win() shows them, halts the helicopter and the camera aim and schedules StopTime(). update()
 * darkens the background after a win, and advances the leaving fade once Exit() or Next() has set
 * the shared exit flag. Both set that flag before they call SaveLevelScore(), which does nothing
 * without it.
 */
#include "game/flow/WinManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "game/camera/CameraAim.h"
#include "game/flow/CampaignProgress.h"
#include "game/flow/EndScreen.h"
#include "game/flow/GameManager.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/Progress.h"
#include "game/flow/ReplayCounter.h"
#include "game/flow/ScoreManager.h"
#include "game/player/Heli.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ToggleShooting.h"
#include "game/screen/MoveScreens.h"

namespace {
engine::ResetOnTest resetWinExit([] { WinManager::exit = false; });
}

void WinManager::describe(engine::Fields& f) {
  f("NextScene", NextScene);
  f("map4value", map4value);
  f("mb", mb);
  f("fade", fade);
  f("canvas", canvas);
  f("HUD", HUD);
  f("win", win);
  f("pmove", pmove);
  f("camAim", camAim);
  f("ms", ms);
  f("clear", clear);
  f("shooting", shooting);
  f("ScoreMan", ScoreMan);
}

void WinManager::operations(engine::Operations<WinManager>& ops) {
  ops("Win", &WinManager::Win);
  ops("Next", &WinManager::Next);
  ops("Replay", &WinManager::Replay);
  ops("Exit", &WinManager::Exit);
  ops("StopTime", &WinManager::StopTime);
}

void WinManager::awake() {
  end_screen::Parts parts = end_screen::find(gameObject(), "WinFadeImage");
  mb = parts.background;
  fade = parts.fade;
  canvas = parts.canvas;
  HUD = parts.hud;
  ms = end_screen::panel(gameObject(), "Stats");
  clear = end_screen::panel(gameObject(), "StageClear");
  findLevelParts();
}

// ScoreMan is searched for only while it is empty. The other references are overwritten whenever
// their object is found, and keep their old value when it is not.
void WinManager::findLevelParts() {
  if (!ScoreMan)
    if (engine::GameObject* obj = engine::find("ScoreCount"))
      ScoreMan = obj->getComponent<ScoreManager>();
  if (engine::GameObject* obj = engine::find("CameraAim")) camAim = obj->getComponent<CameraAim>();
  if (Heli::i) {
    pmove = Heli::i->gameObject().getComponent<PlayerMovement>();
    shooting = Heli::i->gameObject().getComponent<ToggleShooting>();
  }
}

void WinManager::start() {
  progress::useCommonSalt();
  if (ms) ms->setEnabled(false);
  if (clear) clear->setEnabled(false);
  win = false;
  // Clears the choice made on the previous stage's screen; left set, it would make update() run
  // the leaving fade from the first frame.
  exit = false;
  if (mb) mb->color = engine::Color(0, 0, 0, 0);
  if (canvas) canvas->setEnabled(false);
  if (fade) fade->setActive(false);
}

void WinManager::Win() {
  win = true;
  if (GameManager::i) GameManager::i->setEnabled(false);
  if (ms) ms->setEnabled(true);
  if (clear) clear->setEnabled(true);
  if (canvas) canvas->setEnabled(true);
  if (HUD) HUD->setEnabled(false);
  findLevelParts();
  if (pmove) pmove->active = false;
  if (shooting) shooting->ToggleComponents(false);
  if (camAim) camAim->speed = 0;
  invoke("StopTime", kStopTimeDelay);
}

void WinManager::update() {
  // The fixed step's length, not the frame time: both fades go on while time stands still.
  const float step = engine::Time::fixedDeltaTime();
  // Alpha gains half a fixed step per frame: with a step of 0.02 it grows by 0.01 and reaches 1
  // after 100 frames.
  if (win && mb) mb->color.a += step / 2;
  if (exit) end_screen::advanceFade(fade, step);
}

void WinManager::StopTime() { engine::Time::setTimeScale(0); }

void WinManager::Replay() {
  win = false;
  // StopTime() may already have set the scale to 0, so it goes back to 1 before the map is
  // reloaded.
  engine::Time::setTimeScale(1);
  ReplayCounter::replay += 1;
  OneSittingCounter::diedTimes = 0;
  campaign::reloadActiveScene();
}

void WinManager::Exit() {
  exit = true;
  // The player may choose before the delayed StopTime() has run, so time is stopped here too.
  engine::Time::setTimeScale(0);
  OneSittingCounter::diedTimes = 0;
  campaign::loadScene(campaign::exitScene(map4value));
  if (ScoreMan) ScoreMan->SaveLevelScore();
}

void WinManager::Next() {
  exit = true;
  engine::Time::setTimeScale(0);
  campaign::loadSceneOrMain(NextScene);
  if (ScoreMan) ScoreMan->SaveLevelScore();
  // With no replay counted the value goes up by one, so 2 becomes 3; any counted replay puts it
  // back to 0.
  OneSittingCounter::diedTimes = ReplayCounter::replay != 0 ? 0 : OneSittingCounter::diedTimes + 1;
}
