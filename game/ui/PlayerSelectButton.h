#pragma once
// One page of the helicopter choice: shows its helicopter's preview model while enabled, and
// makes that helicopter the current one when the player chooses it (the page's button).
// Browsing through the pages chooses nothing; the page of the current helicopter says so.
#include <memory>

#include "engine/core/World.h"
#include "game/player/PlayerSelectionSO.h"

class PlayerSelectButton : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSelectButton)

  std::shared_ptr<::PlayerSelectionSO> playerSelectionSO;
  engine::Ref<engine::Transform> playerPreviewParent;
  int playerIndex = 0;
  engine::Ref<engine::GameObject> loadedPreview;
  // Shown while this page's helicopter is the current one, and while it is not.
  engine::Ref<engine::GameObject> selectedMark;
  engine::Ref<engine::GameObject> chooseHint;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PlayerSelectButton>& ops);

  void onEnable() override;
  void onDisable() override;

  // Chooses this page's helicopter.
  void Updated();
  bool isChosen() const;

 private:
  void ShowChoice();
};
