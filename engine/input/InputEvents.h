#pragma once
// How the platform layer (window or headless driver, scripted play) feeds input in. The input
// module implements these; engine/app's event pump and the script runner call them.
#include <string_view>

#include "engine/math/Math.h"

namespace engine::inputEvents {
// Pointers: id 0 is the mouse, fingers use their own ids. Positions in screen pixels, origin
// bottom-left.
void pointerDown(int id, vec2 position);
void pointerMove(int id, vec2 position);
void pointerUp(int id, vec2 position);
// The mouse's other buttons (1 right, 2 middle). Its left button is pointer 0's down and up.
void mouseButton(int button, bool held);
// Keys by SDL key name ("Space", "Left Ctrl", "A").
void keyDown(std::string_view keyName);
void keyUp(std::string_view keyName);
// A named virtual button held or released directly (scripted play's {"button": {...}}).
void setButton(std::string_view name, bool held);
// Called once per frame before the frame's events (edge states "down this frame" reset).
void beginFrame();
// While a platform screen covers the game (a full-screen ad), it takes the input: whatever
// is held is let go when it comes up, and presses and moves meanwhile reach nothing.
void setCapturedByPlatform(bool captured);
}  // namespace engine::inputEvents
