#pragma once
// Counts level restarts in this process. Its label comes with the campaign counters.
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class ReplayCounter : public engine::Behaviour {
  ENGINE_COMPONENT(ReplayCounter)

  static inline int replay = 0;
};

inline engine::ResetOnTest resetReplayCounter([] { ReplayCounter::replay = 0; });
