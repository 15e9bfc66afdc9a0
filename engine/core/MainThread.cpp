/*
 * Keeps a mutex-guarded queue that post fills and drain empties on its caller's thread.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine::mainThread {
namespace {
std::mutex mutex;
std::vector<std::function<void()>> pending;
}  // namespace

void post(std::function<void()> work) {
  std::lock_guard lock(mutex);
  pending.push_back(std::move(work));
}

int drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // Swapping lets the work run without the lock held, so it may call post itself; what it posts
    // waits for the next drain.
    batch.swap(pending);
  }
  for (auto& work : batch) work();
  return static_cast<int>(batch.size());
}

void clear() {
  std::lock_guard lock(mutex);
  pending.clear();
}
}  // namespace engine::mainThread
