#pragma once
// Pointer events waiting for the UI event system, in the order the platform layer fed them.
// The UI drains them in the frame's platform-events phase. Events are kept across one frame
// boundary, so none is lost whichever order the platform-events systems run in; whatever is
// still left a frame later (nothing takes them) is dropped.
#include <vector>

#include "engine/math/Math.h"

namespace engine::input {

struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  int id;  // 0 the mouse, otherwise a finger
  vec2 position;
};

const std::vector<PointerEvent>& pendingPointerEvents();
// Moves every pending event into out (which is cleared first).
void takePointerEvents(std::vector<PointerEvent>& out);

}  // namespace engine::input
