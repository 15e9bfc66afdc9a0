#include "engine/app/Platform.h"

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
}  // namespace

void setPlatformFactory(PlatformFactory f) { factory() = std::move(f); }

std::unique_ptr<PlatformBackend> createPlatform(const PlatformConfig& config, std::string& error) {
  if (!factory()) {
    error = "no windowed platform is built in";
    return nullptr;
  }
  return factory()(config, error);
}

void setScreenshotWriter(ScreenshotWriter w) { screenshotWriter() = std::move(w); }

bool writeScreenshot(const std::string& file, std::string& error) {
  if (!screenshotWriter()) {
    error = "no renderer can take screenshots";
    return false;
  }
  return screenshotWriter()(file, error);
}

LaunchSettings& launchSettings() {
  static LaunchSettings s;
  return s;
}

}  // namespace engine
