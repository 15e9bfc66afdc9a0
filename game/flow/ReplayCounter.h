#pragma once
// Counts retries in this process, and labels them: the number followed by count.
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

class ReplayCounter : public engine::Behaviour {
  ENGINE_COMPONENT(ReplayCounter)

  static inline int replay = 0;

  std::string count;
  engine::Ref<engine::Text> text;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override;

 private:
  int shown_ = -1;
};

inline engine::ResetOnTest resetReplayCounter([] { ReplayCounter::replay = 0; });
