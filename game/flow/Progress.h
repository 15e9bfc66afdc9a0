#pragma once
// Switching the encrypted store between the game's two salts. The pair stays in force for the
// whole process until the next switch, and entries written under one salt are invisible
// under the other.
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace progress {
// The level run and the menu.
void useSaveSlotSalt();
// The named-scene campaign.
void useCommonSalt();

// The sound toggles of the menu and the level run: 0 or 1 is stored under "SoundOn" first,
// any other value only applies what is stored; a missing entry counts as missingValue. The
// listener's volume and the two icons follow.
void applySoundSetting(int val, int missingValue, const engine::Ref<engine::GameObject>& onIcon,
                       const engine::Ref<engine::GameObject>& offIcon);
}  // namespace progress
