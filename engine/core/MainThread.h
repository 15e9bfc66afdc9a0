#pragma once
// Work handed to the main loop from other threads (SDK answers). It runs in the frame's
// "delivered callbacks" phase, in the order it was posted.
#include <functional>

namespace engine::mainThread {
void post(std::function<void()> work);
// Runs everything posted so far; called by the frame loop. Returns how many ran.
int drain();
// Drops pending work (tests, shutdown).
void clear();
}  // namespace engine::mainThread
