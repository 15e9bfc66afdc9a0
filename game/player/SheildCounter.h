#pragma once
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class SheildCounter : public engine::Behaviour {
  ENGINE_COMPONENT(SheildCounter)

  // Written every frame by the weapon that spends the ammunition; kept across scene loads.
  static inline int count = 0;
  static constexpr int kCap = 2;
};

inline engine::ResetOnTest resetSheildCounterStatics([] { SheildCounter::count = 0; });
