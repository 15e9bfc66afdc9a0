#pragma once
// The screen the game draws on: a window's drawable size, or the headless size. Orientation is
// kept for game code written for phones; a desktop window reports landscape when wider than tall.
#include <functional>

namespace engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static float dpi();
  // Asks the platform for a new size; headless takes it at once, a window once it was resized.
  static void setResolution(int width, int height, bool fullscreen);
  static void setFullScreen(bool fullscreen);
  // The requested orientation (AutoRotation: follow the shape of the window).
  static ScreenOrientation orientation();
  static void setOrientation(ScreenOrientation o);

  // ---- platform side ----
  // The size the platform actually has now (window resize, headless size).
  static void platformSetSize(int width, int height, bool fullscreen);
  struct Backend {
    std::function<void(int, int, bool)> setResolution;
    std::function<void(bool)> setCursorVisible;
  };
  // Installed by a window platform; cleared (headless behaviour) with an empty Backend.
  static void setBackend(Backend backend);
  static const Backend& backend();
};

class Cursor {
 public:
  static bool visible();
  static void setVisible(bool visible);
};

}  // namespace engine
