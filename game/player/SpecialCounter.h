#pragma once
#include "engine/core/ProcessState.h"
#include "game/player/AmmoCounter.h"

class SpecialCounter : public AmmoCounter<SpecialCounter, 2> {
  ENGINE_COMPONENT(SpecialCounter)

  // Written every frame by the weapon that spends the ammunition; kept across scene loads.
  static inline int count = 0;
};

inline engine::ResetOnTest resetSpecialCounterStatics([] { SpecialCounter::count = 0; });
