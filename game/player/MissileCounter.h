#pragma once
#include "engine/core/ProcessState.h"
#include "game/player/AmmoCounter.h"

class MissileCounter : public AmmoCounter<MissileCounter, 50> {
  ENGINE_COMPONENT(MissileCounter)

  // Written every frame by the weapon that spends the ammunition; kept across scene loads.
  static inline int count = 0;
};

inline engine::ResetOnTest resetMissileCounterStatics([] { MissileCounter::count = 0; });
