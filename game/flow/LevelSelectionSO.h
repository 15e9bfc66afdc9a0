#pragma once
// The level template list (a data asset), indexed by GameManager::currentLevel. Shared,
// never changed at run time.
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/AssetRegistry.h"

struct LevelSelectionSO : engine::DataAsset {
  static constexpr std::string_view kTypeName = "LevelSelectionSO";

  std::vector<engine::Ref<engine::GameObject>> levelPrefabs;

  void describe(engine::Fields& f) override { f("levelPrefabs", levelPrefabs); }
};
