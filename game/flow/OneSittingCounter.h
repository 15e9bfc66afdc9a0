#pragma once
// Counts the maps cleared in a row through the stage-clear screen's Next without a retry.
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class OneSittingCounter : public engine::Behaviour {
  ENGINE_COMPONENT(OneSittingCounter)

  static inline int diedTimes = 0;
};

inline engine::ResetOnTest resetOneSittingCounter([] { OneSittingCounter::diedTimes = 0; });
