#pragma once
// The HUD's fire control: holds a named virtual button ("Fire1") for as long as a finger or
// the mouse presses it.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"

class FireButton : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
  ENGINE_COMPONENT(FireButton)

  std::string buttonName = "Fire1";

  void describe(engine::Fields& f) override { f("buttonName", buttonName); }
  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;
  // A control that goes away mid-press lets go of the button.
  void onDisable() override;

  bool held() const { return held_; }

 private:
  void hold(bool on);
  bool held_ = false;
};
