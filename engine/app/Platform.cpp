#include "engine/app/Platform.h"

#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void FramePacer::reset() {
  lastNs_ = -1;
  nextDueNs_ = -1;
}

float FramePacer::wait() {
  int fps = Application::targetFrameRate();
  int64_t now = nowNs();
  if (fps > 0) {
    const int64_t period = 1'000'000'000LL / fps;
    if (nextDueNs_ < 0) nextDueNs_ = now;
    if (now < nextDueNs_) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(nextDueNs_ - now));
      now = nowNs();
    }
    // Due times advance by whole periods so the average rate holds; after a long stall the
    // schedule restarts instead of racing to catch up.
    nextDueNs_ += period;
    if (now - nextDueNs_ > period) nextDueNs_ = now + period;
  } else {
    nextDueNs_ = -1;
  }
  float dt = lastNs_ < 0 ? 0.0f : static_cast<float>(now - lastNs_) * 1e-9f;
  lastNs_ = now;
  return dt;
}

int runMainLoop(Platform& platform, World& world, const RunOptions& options) {
  FramePacer pacer;
  int status = 0;
  int64_t frames = 0;
  const bool paced = !platform.isHeadless() || options.fixedDeltaTime <= 0;
  for (;;) {
    if (!platform.pumpEvents() || world.quitRequested()) break;
    float measured = paced ? pacer.wait() : 0;
    float dt = options.fixedDeltaTime > 0 ? options.fixedDeltaTime : measured;
    world.frame(dt);
    platform.present();
    ++frames;
    if (!options.screenshotPath.empty() && frames == options.screenshotFrame && !platform.screenshot(options.screenshotPath))
      status = 1;
    if (world.quitRequested()) break;
    if (options.maxFrames > 0 && frames >= options.maxFrames) break;
  }
  world.quit();
  return status;
}

}  // namespace engine
