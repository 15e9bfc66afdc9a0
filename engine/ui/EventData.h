#pragma once
// What UI event handlers receive.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class EventSystem;

struct BaseEventData {
  EventSystem* eventSystem = nullptr;
};

struct RaycastResult {
  Ref<GameObject> gameObject;  // the topmost hit graphic's object; unset when nothing was hit
  vec2 screenPosition{0};
};

// One pointer (the mouse, or a finger) as the event system tracks it from press to release.
struct PointerEventData : BaseEventData {
  int pointerId = 0;  // 0 the mouse, otherwise a finger
  vec2 position{0};   // screen pixels, origin bottom-left
  vec2 delta{0};      // since the previous event of this pointer
  vec2 pressPosition{0};
  int clickCount = 0;
  float clickTime = 0;  // unscaled seconds of the last press
  bool eligibleForClick = false;
  bool dragging = false;
  // A press handler may clear it so that dragging starts with the first move (sliders).
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // the object the pointer is over, as entered
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object under the press, handler or not
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;           // the object that receives drags of this press
  std::vector<Ref<GameObject>> hovered;  // every object entered, innermost first

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
};

}  // namespace engine
