#pragma once
// The platform layer under the frame loop. What the executable's main loop needs is
// PlatformBackend: a window with its events, a way to show a frame and the real time a frame
// took. Platform is the engine's implementation of it: a desktop window with an OpenGL
// context, or a headless driver with an optional offscreen GL context (screenshots in CI) or
// no graphics at all (tests, scripted play). The same World runs on each.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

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
// Replaces the built-in windowed backend (tests, other front ends).
void setPlatformFactory(PlatformFactory factory);
// The window (SDL2 and OpenGL 3.3), hooked into the current world. Null with a reason when it
// cannot open (no display, no usable GL): the caller runs headless then.
std::unique_ptr<PlatformBackend> createPlatform(const PlatformConfig& config, std::string& error);

// Writes the current frame to a PNG file. A window or offscreen platform installs its own
// writer; without one (a headless run) the frame is rendered offscreen for the shot. False
// with a reason when no OpenGL context can be made at all.
using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;
void setScreenshotWriter(ScreenshotWriter writer);
bool writeScreenshot(const std::string& file, std::string& error);

// How the run was started, for modules that change behaviour with it.
struct LaunchSettings {
  bool headless = false;
  bool offline = false;  // the platform stand-ins behave as if there were no network
  std::string dataDir;   // empty: the default data folder
  unsigned long long seed = 0;
};
LaunchSettings& launchSettings();

// ---------------------------------------------------------------- the engine's platforms

struct WindowOptions {
  std::string title = "Rotorlance";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  // Swap-interval sync; the frame pacer limits the rate either way.
  bool vsync = false;
};

enum class Graphics {
  None,       // no GL: cameras still convert points, nothing is drawn
  Offscreen,  // EGL offscreen context (Mesa's software renderer when there is no GPU)
};

class Platform : public PlatformBackend {
 public:
  // A window with an OpenGL 3.3 core context. Null (with the reason logged) when there is no
  // display or no usable GL, so the caller can fall back to createHeadless.
  static std::unique_ptr<Platform> createWindowed(const WindowOptions& options);
  // No window; Screen reports width x height. With Graphics::Offscreen it renders into an
  // offscreen framebuffer (falling back to Graphics::None, logged, when no context can be
  // made).
  static std::unique_ptr<Platform> createHeadless(int width, int height,
                                                  Graphics graphics = Graphics::None);

  // Hooks the renderer into world's Render phase (and, for a window, input delivery into its
  // platform-events phase). A window attaches to the current world by itself.
  virtual void attach(World& world) = 0;
  // Window, focus and input events: window and focus at once (World::applicationFocus, quit
  // request, Screen size); input to engine::inputEvents in the next platform-events phase,
  // right after its per-frame reset. False once quit was asked for. Headless delivers
  // nothing: scripted play owns input there.
  bool pumpEvents() override = 0;
  // Draws the frame's UI over the cameras and shows the frame.
  void present() override = 0;
  // A window: paced to Application::targetFrameRate(), the real seconds since the previous
  // call. Headless: a fixed 1/60 s, so runs are reproducible.
  float frameSeconds() override = 0;
  // Writes the frame (with its UI) as a PNG. False (logged) without graphics or on I/O error.
  virtual bool screenshot(const std::string& pngPath) = 0;
  // The last presented frame, RGBA rows bottom-up (tests). False without graphics.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

  virtual bool hasGraphics() const = 0;
  virtual bool isHeadless() const = 0;
  // "sdl-gl", "egl-offscreen", "null": for logs and test skips.
  virtual std::string backendName() const = 0;
};

// Follows Application::targetFrameRate(): wait() sleeps until the next frame is due and returns
// the real seconds since the previous frame. A rate of 0 or less does not wait.
class FramePacer {
 public:
  float wait();
  void reset();

 private:
  int64_t lastNs_ = -1;
  int64_t nextDueNs_ = -1;
};

struct RunOptions {
  int64_t maxFrames = -1;      // stop after this many frames (-1: until quit)
  std::string screenshotPath;  // write a PNG of frame screenshotFrame (1 = the first)
  int64_t screenshotFrame = 1;
  // > 0: every frame advances exactly this much; otherwise by frameSeconds().
  float fixedDeltaTime = 0;
};

// A main loop for engine-only drivers (benchmarks, tools): pump events, World::frame, present,
// the requested screenshot; until quit or maxFrames. Ends with World::quit(). Returns 0, or 1
// when the screenshot could not be taken.
int runMainLoop(Platform& platform, World& world, const RunOptions& options);

}  // namespace engine
