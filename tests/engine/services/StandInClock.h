#pragma once
// Drives a stand-in by its manual clock: step the clock, let its thread hand over what fell
// due, then run the main loop's queue the way the frame loop would.
#include <chrono>
#include <memory>

#include "engine/core/MainThread.h"
#include "engine/services/SdkWorker.h"

namespace testing_services {

using namespace std::chrono_literals;

struct StandInClock {
  std::shared_ptr<engine::services::ManualClock> clock =
      std::make_shared<engine::services::ManualClock>();

  // Returns how many answers ran on the main loop.
  template <class Sdk>
  int step(Sdk& sdk, std::chrono::milliseconds by) {
    clock->advance(by);
    sdk.settle();
    return engine::mainThread::drain();
  }
};

}  // namespace testing_services
