#include "game/flow/Progress.h"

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
}  // namespace progress
