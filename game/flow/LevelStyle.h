#pragma once
// The style of a level; stored under "Menu" as the index of the menu's backdrop.
#include "engine/core/Fields.h"

enum class LevelStyle {
  Desert = 0,
  Mountains = 1,
  Wasteland = 2,
  Jungle = 3,
  Military = 4,
  Urban = 5
};

inline constexpr const char* kLevelStyleNames[] = {"Desert", "Mountains", "Wasteland",
                                                   "Jungle", "Military",  "Urban"};

template <>
struct engine::EnumNames<LevelStyle> {
  static constexpr const char* const* names = kLevelStyleNames;
  static constexpr int count = 6;
};
