#pragma once
// Pointer events waiting for the UI event system, in the order the platform layer fed them.
// The UI drains them in the frame's platform-events phase; whatever is left when the next frame
// begins (no event system to take them) is dropped.
#include <vector>

#include "engine/math/Math.h"

namespace engine::input {

struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  int id;  // 0 the mouse, otherwise a finger
  vec2 position;
};

std::vector<PointerEvent>& pendingPointerEvents();

}  // namespace engine::input
