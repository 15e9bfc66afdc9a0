#pragma once
// The level template list (a data asset), indexed by GameManager::currentLevel. Shared,
// never changed at run time.
#include <string_view>
#include <vector>

#include "engine/core/World.h"

struct LevelSelectionSO {
  static constexpr std::string_view kTypeName = "LevelSelectionSO";

  std::vector<engine::Ref<engine::GameObject>> levelPrefabs;

  void describe(engine::Fields& f) { f("levelPrefabs", levelPrefabs); }
};
