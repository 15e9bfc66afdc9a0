#pragma once
// What the executable's main loop needs from a platform: a window with its events, a way to
// show a frame and the real time a frame took. The windowed backend registers a factory;
// without one the executable runs headless.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct PlatformConfig {
  int width = 1280;
  int height = 720;
  std::string title = "Rotorlance";
};

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  // Delivers pending window, input and focus events; false once the window was closed.
  virtual bool pumpEvents() = 0;
  // Shows the frame just rendered.
  virtual void present() = 0;
  // Real seconds since the previous call (the frame time the loop feeds the world).
  virtual float frameSeconds() = 0;
};

using PlatformFactory =
    std::function<std::unique_ptr<PlatformBackend>(const PlatformConfig&, std::string& error)>;
// The windowed backend (SDL and OpenGL) installs itself here.
void setPlatformFactory(PlatformFactory factory);
// Null with a reason when no windowed backend is installed or it cannot open a window.
std::unique_ptr<PlatformBackend> createPlatform(const PlatformConfig& config, std::string& error);

// Writes the current frame to a PNG file; the renderer installs it (windowed and headless).
using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;
void setScreenshotWriter(ScreenshotWriter writer);
// False with a reason when no renderer can take screenshots.
bool writeScreenshot(const std::string& file, std::string& error);

// How the run was started, for modules that change behaviour with it.
struct LaunchSettings {
  bool headless = false;
  bool offline = false;  // the platform stand-ins behave as if there were no network
  std::string dataDir;   // empty: the default data folder
  unsigned long long seed = 0;
};
LaunchSettings& launchSettings();

}  // namespace engine
