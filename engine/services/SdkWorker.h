#pragma once
// The thread the platform stand-ins answer from. A real SDK answers from a thread of its own
// some time after a request; the stand-ins do the same so that game code meets late answers
// on the desktop too. Nothing reaches game code from here directly: jobs hand their answers
// to the main loop (engine::mainThread::post).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace engine::services {

// Time as the stand-ins see it. The game uses the wall clock; tests step a manual clock so
// latencies and on-screen countdowns can be checked without waiting.
class SdkClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;
  virtual ~SdkClock() = default;
  virtual TimePoint now() const = 0;
  // True when now() follows the wall clock, so a sleeping thread may wait for a due time.
  virtual bool followsWallClock() const = 0;
};

class WallClock final : public SdkClock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
  bool followsWallClock() const override { return true; }
};

// Moves only when told to. Thread-safe.
class ManualClock final : public SdkClock {
 public:
  TimePoint now() const override { return TimePoint(Duration(ticks_.load())); }
  bool followsWallClock() const override { return false; }
  void advance(Duration d) { ticks_ += d.count(); }

 private:
  std::atomic<Duration::rep> ticks_{0};
};

class SdkWorker {
 public:
  // A null clock means the wall clock.
  explicit SdkWorker(std::shared_ptr<const SdkClock> clock);
  // Stops and joins the thread. Jobs that have not run yet are dropped.
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  // Runs job on the worker thread once delay has passed on the clock. Jobs run one at a time,
  // in due order; jobs due at the same moment run in the order they were scheduled.
  void schedule(SdkClock::Duration delay, std::function<void()> job);
  // Blocks until every job that is due by the clock has run. Tests step a manual clock, then
  // settle, then drain the main loop's queue.
  void settle();
  // Jobs scheduled and not yet run (due or not).
  size_t pending() const;
  const SdkClock& clock() const { return *clock_; }

 private:
  struct Job {
    SdkClock::TimePoint due;
    uint64_t order;
    std::function<void()> run;
  };
  struct Later {
    bool operator()(const Job& a, const Job& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };
  void loop();
  static void runGuarded(const std::function<void()>& job);
  bool idleLocked() const;

  std::shared_ptr<const SdkClock> clock_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::priority_queue<Job, std::vector<Job>, Later> jobs_;
  uint64_t nextOrder_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::services
