// Stand-ins for the input module's entry points, so the platform links before that module is
// part of the build. Weak: the input module's own definitions replace them. Remove this file
// once engine/input defines them.
#include "engine/input/InputEvents.h"

namespace engine::inputEvents {
__attribute__((weak)) void pointerDown(int, vec2) {}
__attribute__((weak)) void pointerMove(int, vec2) {}
__attribute__((weak)) void pointerUp(int, vec2) {}
__attribute__((weak)) void keyDown(std::string_view) {}
__attribute__((weak)) void keyUp(std::string_view) {}
__attribute__((weak)) void setButton(std::string_view, bool) {}
__attribute__((weak)) void beginFrame() {}
}  // namespace engine::inputEvents
