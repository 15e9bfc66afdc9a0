#pragma once
// The stage-clear screen of a map: freezes the helicopter, the aim point and the level
// manager, slides its panels in over a darkening background and stops time 2.5 s later.
// Next, Replay and Exit leave it.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class CameraAim;
class MoveScreens;
class PlayerMovement;
class ScoreManager;
class ToggleShooting;

class WinManager : public engine::Behaviour {
  ENGINE_COMPONENT(WinManager)

  // A stage exit (Exit or Next) has been chosen; it stays set into the next scene until a
  // stage-clear screen starts there.
  static inline bool exit = false;
  static constexpr float kStopTimeDelay = 2.5f;

  std::string NextScene;
  // "map4beat" when the store has none.
  int map4value = 0;
  engine::Ref<engine::Image> mb;
  engine::Ref<engine::GameObject> fade;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Canvas> HUD;
  bool win = false;
  engine::Ref<PlayerMovement> pmove;
  engine::Ref<CameraAim> camAim;
  engine::Ref<MoveScreens> ms;
  engine::Ref<MoveScreens> clear;
  engine::Ref<ToggleShooting> shooting;
  engine::Ref<ScoreManager> ScoreMan;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<WinManager>& ops);
  void awake() override;
  void start() override;
  void update() override;

  void Win();
  void Next();
  void Replay();
  void Exit();
  void StopTime();

 private:
  // The helicopter and the rig come with the map, after this screen was created, and the
  // helicopter may have been replaced by a respawn since: they are looked up when needed.
  void findLevelParts();
};
