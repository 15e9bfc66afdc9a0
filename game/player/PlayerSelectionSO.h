#pragma once
// The helicopter template list (a data asset): the menu preview of each helicopter and the
// playable helicopters, both indexed by GameManager::currentPlayer and of the same length.
// Shared, never changed at run time.
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/AssetRegistry.h"

struct PlayerSelectionSO : engine::DataAsset {
  static constexpr std::string_view kTypeName = "PlayerSelectionSO";

  std::vector<engine::Ref<engine::GameObject>> PlayerDummyPrefabs;
  std::vector<engine::Ref<engine::GameObject>> PlayerPrefabs;

  void describe(engine::Fields& f) override {
    f("PlayerDummyPrefabs", PlayerDummyPrefabs);
    f("PlayerPrefabs", PlayerPrefabs);
  }
};
