// The stand-ins' answer thread: due order, settling under a manual clock, clean shutdown.
#include "engine/services/SdkWorker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

using namespace engine::services;
using namespace std::chrono_literals;

namespace {

struct Recorder {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  auto job(int n) {
    return [this, n] {
      std::lock_guard lock(mutex);
      order.push_back(n);
      threads.push_back(std::this_thread::get_id());
    };
  }
  std::vector<int> seen() {
    std::lock_guard lock(mutex);
    return order;
  }
};

TEST(SdkWorker, RunsJobsOnItsOwnThreadInDueOrderWithTiesInScheduleOrder) {
  auto clock = std::make_shared<ManualClock>();
  Recorder rec;
  SdkWorker worker(clock);
  worker.schedule(30ms, rec.job(3));
  worker.schedule(10ms, rec.job(1));
  worker.schedule(20ms, rec.job(2));
  worker.schedule(10ms, rec.job(11));

  worker.settle();
  EXPECT_TRUE(rec.seen().empty()) << "nothing is due before the clock moves";

  clock->advance(10ms);
  worker.settle();
  EXPECT_EQ(rec.seen(), (std::vector<int>{1, 11}));
  EXPECT_EQ(worker.pending(), 2u);

  clock->advance(25ms);
  worker.settle();
  EXPECT_EQ(rec.seen(), (std::vector<int>{1, 11, 2, 3}));
  EXPECT_EQ(worker.pending(), 0u);
  for (auto id : rec.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(SdkWorker, WallClockJobsRunWithoutSettling) {
  Recorder rec;
  SdkWorker worker(nullptr);
  worker.schedule(0ms, rec.job(1));
  // The thread picks the job up by itself; settle only waits for it.
  worker.settle();
  EXPECT_EQ(rec.seen(), std::vector<int>{1});
}

// The worker sleeps until its earliest job is due; requests that arrive meanwhile grow the
// queue under it, and must neither upset the sleep nor wait for the far job.
TEST(SdkWorker, JobsScheduledWhileTheWorkerSleepsOnTheWallClockRunOnTime) {
  Recorder rec;
  SdkWorker worker(nullptr);
  worker.schedule(1h, rec.job(-1));
  std::this_thread::sleep_for(20ms);  // long enough for the worker to be asleep on that job
  for (int n = 0; n < 100; ++n) worker.schedule(0ms, rec.job(n));
  worker.settle();
  std::vector<int> expected;
  for (int n = 0; n < 100; ++n) expected.push_back(n);
  EXPECT_EQ(rec.seen(), expected);
  EXPECT_EQ(worker.pending(), 1u) << "the far job still waits";
}

TEST(SdkWorker, AJobThatThrowsIsReportedOnTheMainLoopAndTheWorkerGoesOn) {
  engine::mainThread::clear();
  engine::log::clearCaptured();
  auto clock = std::make_shared<ManualClock>();
  Recorder rec;
  SdkWorker worker(clock);
  worker.schedule(0ms, [] { throw std::runtime_error("bad file"); });
  worker.schedule(0ms, rec.job(1));
  worker.settle();
  EXPECT_EQ(rec.seen(), std::vector<int>{1});
  EXPECT_TRUE(engine::log::captured().empty()) << "nothing is logged off the main loop";
  engine::mainThread::drain();
  ASSERT_EQ(engine::log::captured().size(), 1u);
  EXPECT_EQ(engine::log::captured()[0].level, engine::LogLevel::Error);
  EXPECT_NE(engine::log::captured()[0].text.find("bad file"), std::string::npos);
}

TEST(SdkWorker, DestructionDropsJobsThatHaveNotRun) {
  auto clock = std::make_shared<ManualClock>();
  Recorder rec;
  {
    SdkWorker worker(clock);
    worker.schedule(1s, rec.job(1));
    worker.schedule(0ms, rec.job(2));
    worker.settle();
  }
  clock->advance(2s);
  EXPECT_EQ(rec.seen(), std::vector<int>{2});
}

}  // namespace
