/*
 * Gives each bonus a fixed number and, through engine::EnumNames, a name.
 */
#pragma once
// The bonus a pickup gives. The numbers are stored in scene data.
#include "engine/core/Fields.h"

enum class PowerupType : int {
  Add10000 = 0,
  Add5k = 1,
  AddMissiles = 2,
  AddAirstrike = 3,
  AddHealth = 4,
  AddSheild = 5,
  Electro = 6,
  EndLevel = 7,
  none = 8,
};

// Looked up by the enum's value, so the names follow its order without gaps; none is 8, which
// makes count 9.
inline constexpr const char* kPowerupTypeNames[] = {"Add10000",     "Add5k",     "AddMissiles",
                                                    "AddAirstrike", "AddHealth", "AddSheild",
                                                    "Electro",      "EndLevel",  "none"};

template <>
struct engine::EnumNames<PowerupType> {
  static constexpr const char* const* names = kPowerupTypeNames;
  static constexpr int count = 9;
};
