#pragma once
// The demo-end trigger: the helicopter reaching it fades the screen out and goes back to the
// map selection.
#include "engine/core/World.h"
#include "engine/ui/Image.h"

class ExitToMenu : public engine::Behaviour {
  ENGINE_COMPONENT(ExitToMenu)

  // The image of "DemoEndFadeImage".
  engine::Ref<engine::Image> mb;
  bool exit = false;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void findFade();
};
