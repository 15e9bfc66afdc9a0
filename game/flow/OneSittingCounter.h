#pragma once
// Counts deaths in one sitting. Its label comes with the campaign counters.
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class OneSittingCounter : public engine::Behaviour {
  ENGINE_COMPONENT(OneSittingCounter)

  static inline int diedTimes = 0;
};

inline engine::ResetOnTest resetOneSittingCounter([] { OneSittingCounter::diedTimes = 0; });
