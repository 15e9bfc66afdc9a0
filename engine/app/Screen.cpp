/*
 * Keeps the size, full-screen flag, dpi, orientation and cursor choice for the whole process in
 * one static struct and answers queries from it. Size requests go to the installed backend, which
 * reports the real size back through platformSetSize; without a backend the requested size is
 * taken at once. Cursor changes are stored first and then passed on.
 */
#include "engine/app/Screen.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  float dpi = 96;
  ScreenOrientation orientation = ScreenOrientation::AutoRotation;
  bool cursorVisible = true;
  Screen::Backend backend;
};
// Built on first use, so static initialisers in other files may call in before this file's own
// have run.
ScreenState& state() {
  static ScreenState s;
  return s;
}
// The size belongs to the platform, so only game-facing choices reset between tests.
ResetOnTest resetScreen([] {
  state().orientation = ScreenOrientation::AutoRotation;
  state().cursorVisible = true;
});
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
bool Screen::fullScreen() { return state().fullscreen; }
float Screen::dpi() { return state().dpi; }

void Screen::setResolution(int width, int height, bool fullscreen) {
  if (width <= 0 || height <= 0) return;
  auto& s = state();
  if (s.backend.setResolution)
    s.backend.setResolution(width, height, fullscreen);
  else
    platformSetSize(width, height, fullscreen);
}

void Screen::setFullScreen(bool fullscreen) { setResolution(width(), height(), fullscreen); }

ScreenOrientation Screen::orientation() {
  auto& s = state();
  // An explicit choice wins over the shape. Otherwise 1280 x 720 and a square both give
  // LandscapeLeft, and 720 x 1280 gives Portrait.
  if (s.orientation != ScreenOrientation::AutoRotation) return s.orientation;
  return s.width >= s.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::setOrientation(ScreenOrientation o) { state().orientation = o; }

void Screen::platformSetSize(int width, int height, bool fullscreen) {
  auto& s = state();
  // Sizes below 1 become 1, so callers can divide by them.
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
  s.fullscreen = fullscreen;
}

void Screen::setBackend(Backend backend) { state().backend = std::move(backend); }
const Screen::Backend& Screen::backend() { return state().backend; }

bool Cursor::visible() { return state().cursorVisible; }
void Cursor::setVisible(bool visible) {
  auto& s = state();
  s.cursorVisible = visible;
  if (s.backend.setCursorVisible) s.backend.setCursorVisible(visible);
}

}  // namespace engine
