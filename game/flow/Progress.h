#pragma once
// Switching the encrypted store between the game's two salts. The pair stays in force for the
// whole process until the next switch, and entries written under one salt are invisible
// under the other.
namespace progress {
// The level run and the menu.
void useSaveSlotSalt();
// The named-scene campaign.
void useCommonSalt();
}  // namespace progress
