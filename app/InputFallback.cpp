// Stand-ins for the input module's entry points, so the executable links while that module is
// not part of the build. They are weak: the real ones replace them once linked. Delete this
// file when the input module is merged.
#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"

namespace engine::inputEvents {
namespace {
void missing() {
  static bool told = false;
  if (told) return;
  told = true;
  log::error("Input events go nowhere: the input module is not linked");
}
}  // namespace

__attribute__((weak)) void pointerDown(int, vec2) { missing(); }
__attribute__((weak)) void pointerMove(int, vec2) { missing(); }
__attribute__((weak)) void pointerUp(int, vec2) { missing(); }
__attribute__((weak)) void keyDown(std::string_view) { missing(); }
__attribute__((weak)) void keyUp(std::string_view) { missing(); }
__attribute__((weak)) void setButton(std::string_view, bool) { missing(); }
__attribute__((weak)) void beginFrame() {}
}  // namespace engine::inputEvents
