#pragma once
#include "engine/core/ProcessState.h"
#include "game/player/AmmoCounter.h"

class SheildCounter : public AmmoCounter<SheildCounter, 2> {
  ENGINE_COMPONENT(SheildCounter)

  // Written every frame by the weapon that spends the ammunition; kept across scene loads.
  static inline int count = 0;
};

inline engine::ResetOnTest resetSheildCounterStatics([] { SheildCounter::count = 0; });
