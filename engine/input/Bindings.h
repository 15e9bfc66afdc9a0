#pragma once
// The named virtual buttons and what drives them on a desktop. Touch players hold them through
// on-screen buttons (which set them by name) or, for "Fire1", with any finger, since the first
// touch is also mouse button 0.
//
//   "Fire1"   keys "Left Ctrl" and "Space", mouse button 0
//
// Every named button also reads as an axis: 1 while held, 0 otherwise. Names are matched
// exactly; key names are SDL key names, matched without regard to case.
#include <array>
#include <span>
#include <string_view>

namespace engine {

struct ButtonBinding {
  std::string_view name;
  std::array<std::string_view, 2> keys;  // empty entries are unused
  int mouseButton = -1;                  // -1: none
};

std::span<const ButtonBinding> buttonBindings();

}  // namespace engine
