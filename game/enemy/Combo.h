#pragma once
// The kill-chain combo of the HUD. Every counted kill steps it by disabling and re-enabling
// it; a kill within ComboTimer seconds of the previous one lengthens the chain, and from the
// second kill on each kill pays a bonus that grows with the chain. The component sits on the
// multiplier text; the bonus text is its first child. It must start enabled.
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

class Combo : public engine::Behaviour {
  ENGINE_COMPONENT(Combo)

  // Chains this long unlock the combo achievement, at every such kill.
  static constexpr int kAchievementChain = 30;

  // Shown behind the texts while a chain of two or more runs.
  engine::Ref<engine::GameObject> backgroundGraphic;
  // Kills in the current chain.
  int ComboMultiplier = 0;

  // The scene's combo; set when created.
  static inline engine::Ref<Combo> i;

  void describe(engine::Fields& f) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  // Points for the kill that makes a chain m long.
  static int Bonus(int m);
  // Seconds left in the current chain's window.
  static float countdown() { return Countdown; }

 private:
  friend struct ComboStatics;
  void ResetCombo();

  // One window for the scene's combo.
  static inline float Countdown = 0;
  float ComboTimer = 2;
  engine::Ref<engine::Text> combo;
  engine::Ref<engine::Text> text;
  std::string achievementId_;
  int shownMultiplier_ = -1;
};
