#include "engine/app/Platform.h"

#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
PlatformFactory& factory() {
  static PlatformFactory f;
  return f;
}
ScreenshotWriter& screenshotWriter() {
  static ScreenshotWriter w;
  return w;
}
int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void setPlatformFactory(PlatformFactory f) { factory() = std::move(f); }

std::unique_ptr<PlatformBackend> createPlatform(const PlatformConfig& config, std::string& error) {
  if (factory()) return factory()(config, error);
  WindowOptions options;
  options.width = config.width;
  options.height = config.height;
  options.title = config.title;
  auto window = Platform::createWindowed(options);
  if (!window) {
    error = "no window could be opened (see the log)";
    return nullptr;
  }
  return window;
}

void setScreenshotWriter(ScreenshotWriter w) { screenshotWriter() = std::move(w); }

bool writeScreenshot(const std::string& file, std::string& error) {
  if (screenshotWriter()) return screenshotWriter()(file, error);
  // A headless run draws nothing; take the shot with an offscreen renderer made for it, kept
  // for later shots.
  static std::unique_ptr<Platform> offscreen;
  if (!offscreen) offscreen = Platform::createHeadless(0, 0, Graphics::Offscreen);
  if (!offscreen->hasGraphics()) {
    error = "no OpenGL context could be made for it";
    return false;
  }
  if (!World::current()) {
    error = "there is no world to draw";
    return false;
  }
  // Not attached to the world: the shot draws this frame on demand, other frames cost nothing.
  return screenshotWriter() ? screenshotWriter()(file, error)
                            : (error = "the renderer did not start", false);
}

LaunchSettings& launchSettings() {
  static LaunchSettings s;
  return s;
}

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
  int status = 0;
  int64_t frames = 0;
  for (;;) {
    if (!platform.pumpEvents() || world.quitRequested()) break;
    float measured = platform.frameSeconds();
    world.frame(options.fixedDeltaTime > 0 ? options.fixedDeltaTime : measured);
    platform.present();
    ++frames;
    if (!options.screenshotPath.empty() && frames == options.screenshotFrame &&
        !platform.screenshot(options.screenshotPath))
      status = 1;
    if (world.quitRequested()) break;
    if (options.maxFrames > 0 && frames >= options.maxFrames) break;
  }
  world.quit();
  return status;
}

}  // namespace engine
