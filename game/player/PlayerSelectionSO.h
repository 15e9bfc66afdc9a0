#pragma once
// The helicopter template list (a data asset): the playable helicopters and their menu
// previews, both indexed by GameManager::currentPlayer. Shared, never changed at run time.
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/AssetRegistry.h"

struct PlayerSelectionSO : engine::DataAsset {
  static constexpr std::string_view kTypeName = "PlayerSelectionSO";

  std::vector<engine::Ref<engine::GameObject>> PlayerPrefabs;
  std::vector<engine::Ref<engine::GameObject>> PlayerDummyPrefabs;

  void describe(engine::Fields& f) override {
    f("PlayerPrefabs", PlayerPrefabs);
    f("PlayerDummyPrefabs", PlayerDummyPrefabs);
  }
};
