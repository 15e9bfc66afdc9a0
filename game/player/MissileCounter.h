#pragma once
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class MissileCounter : public engine::Behaviour {
  ENGINE_COMPONENT(MissileCounter)

  // Written every frame by the weapon that spends the ammunition; kept across scene loads.
  static inline int count = 0;
  static constexpr int kCap = 50;
};

inline engine::ResetOnTest resetMissileCounterStatics([] { MissileCounter::count = 0; });
