#include "engine/services/SdkWorker.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine::services {

namespace {
// A manual clock cannot wake a sleeper when it is stepped, so the worker looks again this
// often while jobs are waiting on one (settle() wakes it at once).
constexpr auto kManualClockPoll = std::chrono::milliseconds(2);
}  // namespace

SdkWorker::SdkWorker(std::shared_ptr<const SdkClock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<WallClock>()),
      thread_([this] { loop(); }) {}

SdkWorker::~SdkWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  idle_.notify_all();
}

void SdkWorker::schedule(SdkClock::Duration delay, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push({clock_->now() + delay, nextOrder_++, std::move(job)});
  }
  wake_.notify_all();
}

bool SdkWorker::idleLocked() const {
  return stop_ || (!running_ && (jobs_.empty() || jobs_.top().due > clock_->now()));
}

void SdkWorker::settle() {
  std::unique_lock lock(mutex_);
  wake_.notify_all();
  idle_.wait(lock, [this] { return idleLocked(); });
}

size_t SdkWorker::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + (running_ ? 1 : 0);
}

// A job that throws must not take the process down with it: the stand-ins turn their own
// failures into failed answers, and this is the last line for anything they missed.
void SdkWorker::runGuarded(const std::function<void()>& job) {
  std::string failure;
  try {
    job();
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "an unknown exception";
  }
  mainThread::post([failure] {
    log::error("Platform services: a request failed on the answer thread (" + failure + ")");
  });
}

void SdkWorker::loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (!jobs_.empty() && jobs_.top().due <= clock_->now()) {
      // priority_queue::top is const; the job is moved out before pop, which only reorders.
      auto run = std::move(const_cast<Job&>(jobs_.top()).run);
      jobs_.pop();
      running_ = true;
      lock.unlock();
      runGuarded(run);
      run = nullptr;  // captured state goes away here, outside the lock
      lock.lock();
      running_ = false;
      continue;
    }
    idle_.notify_all();
    if (jobs_.empty())
      wake_.wait(lock);
    else if (clock_->followsWallClock()) {
      // A copy: schedule() may push while we sleep, and the push can move the queue's storage.
      const SdkClock::TimePoint due = jobs_.top().due;
      wake_.wait_until(lock, due);
    } else
      wake_.wait_for(lock, kManualClockPoll);
  }
}

}  // namespace engine::services
