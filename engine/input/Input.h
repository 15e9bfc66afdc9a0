#pragma once
// What game code reads of the player's input: pointers (the mouse and any number of fingers),
// keys, and the named virtual buttons and axes. State changes as the platform layer feeds
// events in (engine/input/InputEvents.h); edge states ("down this frame") last one frame.
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  vec2 position{0};
  vec2 deltaPosition{0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Fingers on the screen this frame, in the order they went down; a finger lifted this frame
  // is still listed, with phase Ended.
  static int touchCount();
  // A default Touch for an index out of range.
  static Touch getTouch(int index);

  // The mouse, or the first finger while fingers are down (a finger also drives button 0).
  static vec3 mousePosition();
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  // Mouse button 0, which is also the first touch.
  static bool primaryPointerHeld() { return getMouseButton(0); }

  // Keys by SDL key name, without regard to case.
  static bool getKey(std::string_view keyName);
  static bool getKeyDown(std::string_view keyName);
  static bool getKeyUp(std::string_view keyName);

  // Named virtual buttons (engine/input/Bindings.h); an unknown name reads as not held.
  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);
  // A registered virtual axis first (VirtualAxisRegistry), then a named button as 0 or 1,
  // else 0. No smoothing is applied, so both read the same.
  static float getAxis(std::string_view name);
  static float getAxisRaw(std::string_view name) { return getAxis(name); }

  // Back to no input at all (process reset between runs).
  static void reset();
};

}  // namespace engine
