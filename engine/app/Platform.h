#pragma once
// The platform layer under the frame loop: a desktop window with an OpenGL context, or a
// headless driver with an optional offscreen GL context (screenshots in CI) or no graphics at
// all (tests, scripted play). The same World runs on each; only what reaches the screen differs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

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

class Platform {
 public:
  virtual ~Platform() = default;

  // A window with an OpenGL 3.3 core context. Null (with the reason logged) when there is no
  // display or no usable GL, so the caller can fall back to createHeadless.
  static std::unique_ptr<Platform> createWindowed(const WindowOptions& options);
  // No window; Screen reports width x height. With Graphics::Offscreen it renders into an
  // offscreen framebuffer (falling back to Graphics::None, logged, when no context can be
  // made).
  static std::unique_ptr<Platform> createHeadless(int width, int height,
                                                  Graphics graphics = Graphics::None);

  // Hooks the renderer into world's Render phase. Call once per world, before its first frame.
  virtual void attach(World& world) = 0;
  // Delivers pending window, focus and input events (to engine::inputEvents, the world's
  // applicationFocus, Screen). False once quit was asked for (window closed); the world's
  // quit request is set then too. Headless delivers nothing: scripted play owns input there.
  virtual bool pumpEvents() = 0;
  // Draws the frame's UI over the cameras and shows the frame.
  virtual void present() = 0;
  // Writes the last presented frame as a PNG. False (logged) without graphics or on I/O error.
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
  int64_t maxFrames = -1;           // stop after this many frames (-1: until quit)
  std::string screenshotPath;       // write a PNG of frame screenshotFrame (1 = the first)
  int64_t screenshotFrame = 1;
  // > 0: every frame advances exactly this much (headless runs are reproducible); otherwise
  // frames advance by real time, paced by FramePacer.
  float fixedDeltaTime = 0;
};

// The main loop: pump events, World::frame, present, the requested screenshot; until quit or
// maxFrames. Ends with World::quit(). Returns 0, or 1 when the screenshot could not be taken.
int runMainLoop(Platform& platform, World& world, const RunOptions& options);

}  // namespace engine
