#pragma once
// The mission-failed screen of a map: slides its panels in over a background that turns dark
// red, muffles the mix and stops time a second later. Retry and Exit leave it.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class MoveScreens;

class GameOverManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameOverManager)

  static constexpr float kStopTimeDelay = 1;

  std::shared_ptr<engine::AudioMixerSnapshot> paused;
  std::shared_ptr<engine::AudioMixerSnapshot> unpaused;
  // "map4beat" when the store has none.
  int map4value = 0;
  engine::Ref<engine::Image> mb;
  engine::Ref<engine::GameObject> fade;
  engine::Ref<engine::Button> retry;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Canvas> HUD;
  bool dead = false;
  bool exit = false;
  engine::Ref<MoveScreens> ms;
  engine::Ref<MoveScreens> mf;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<GameOverManager>& ops);
  void awake() override;
  void start() override;
  void update() override;

  void Failed();
  void Retry();
  void Exit();
  void StopTime();
  // The paused mix while the screen is open, the normal one otherwise.
  void Snapshot();
};
