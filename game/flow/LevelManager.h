#pragma once
// The look of one level, carried by each level template: fog, the letterbox colour, the
// helicopter's spotlight, and the style the menu's backdrop follows.
#include "engine/core/World.h"
#include "game/flow/LevelStyle.h"

class LevelManager : public engine::Behaviour {
  ENGINE_COMPONENT(LevelManager)

  bool isFogEnabled = true;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogSstart = 100;
  float fogEnd = 170;
  // Read by the helicopter's light switch.
  bool heliSpotLightOn = false;
  bool useletterboxColor = false;
  engine::Color letterboxColorOnLvl = engine::Color::black();
  // The level's style. Scene files call it "levelType": "type" names the component there, and
  // type() is every component's type already.
  LevelStyle levelType = LevelStyle::Desert;

  void describe(engine::Fields& f) override;
  // Applied when the template is created (and again whenever it is enabled).
  void onEnable() override;
};
