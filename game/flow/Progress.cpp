/*
 * Opens the encrypted store under one of two salts with the same password, and carries the sound
 * setting from the store to the listener and the icons.
 */
#include "game/flow/Progress.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Config.h"
#include "engine/storage/EncryptedPrefs.h"

namespace progress {
void useSaveSlotSalt() {
  engine::EncryptedPrefs::initialize(engine::Config::text("store.password"),
                                     engine::Config::text("store.saveSlotSalt"));
}
void useCommonSalt() {
  engine::EncryptedPrefs::initialize(engine::Config::text("store.password"),
                                     engine::Config::text("store.commonSalt"));
}

void applySoundSetting(int val, int missingValue, const engine::Ref<engine::GameObject>& onIcon,
                       const engine::Ref<engine::GameObject>& offIcon) {
  if (val == 0 || val == 1) engine::EncryptedPrefs::setInt("SoundOn", val);
  // Read back after the write, so 0 and 1 take effect at once. With val 2 and no entry,
  // missingValue 0 mutes and 1 plays.
  const bool on = engine::EncryptedPrefs::getInt("SoundOn", missingValue) != 0;
  engine::AudioListener::setVolume(on ? 1.0f : 0.0f);
  if (onIcon) onIcon->setActive(on);
  if (offIcon) offIcon->setActive(!on);
}
}  // namespace progress
