#pragma once
// One page of the helicopter choice: shows its helicopter's preview model while enabled and
// makes that helicopter the current one.
#include <memory>

#include "engine/core/World.h"
#include "game/player/PlayerSelectionSO.h"

class PlayerSelectButton : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSelectButton)

  std::shared_ptr<::PlayerSelectionSO> playerSelectionSO;
  engine::Ref<engine::Transform> playerPreviewParent;
  int playerIndex = 0;
  engine::Ref<engine::GameObject> loadedPreview;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PlayerSelectButton>& ops);

  void onEnable() override;
  void onDisable() override;

  void Updated();
};
