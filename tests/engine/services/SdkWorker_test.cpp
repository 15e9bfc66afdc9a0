// The stand-ins' answer thread: due order, settling under a manual clock, clean shutdown.
#include "engine/services/SdkWorker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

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
