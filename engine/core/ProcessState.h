#pragma once
// Process-wide statics (scores, singletons' counters) register a resetter here so that tests
// and scripted runs can start from a clean process state.
#include <functional>

namespace engine {
class ProcessState {
 public:
  static void addResetter(std::function<void()> reset);
  static void reset();
};

// Registers a resetter at static-initialisation time:  static ResetOnTest r([]{ x = 0; });
struct ResetOnTest {
  explicit ResetOnTest(std::function<void()> reset) { ProcessState::addResetter(std::move(reset)); }
};
}  // namespace engine
