/*
 * Resolves the game's data folder afresh on each call: the folder last chosen, else one built from
 * the environment, else one under the working folder. One mutex guards both the choice and the
 * record of the folder last created, so a switch and a lookup can't interleave.
 */
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex mutex;
std::filesystem::path chosen;
std::filesystem::path created;  // the last folder made sure of, so we create only once

std::filesystem::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

std::filesystem::path defaultDataDir() {
  // Relative XDG paths are to be ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "rotorlance";
  }
  std::filesystem::path home = homeDir();
  if (home.empty()) {
    log::warning("No home folder is known; keeping game data in ./rotorlance-data");
    return std::filesystem::current_path() / "rotorlance-data";
  }
  return home / ".local" / "share" / "rotorlance";
}
}  // namespace

std::filesystem::path dataDir() {
  std::lock_guard lock(mutex);
  std::filesystem::path dir = chosen.empty() ? defaultDataDir() : chosen;
  // Only success is recorded: after a failure the path is still returned, and the next call tries
  // to create the folder again.
  if (dir != created) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
      log::error("Could not create the data folder " + dir.string() + ": " + error.message());
    else
      created = dir;
  }
  return dir;
}

void setDataDir(std::filesystem::path dir) {
  std::lock_guard lock(mutex);
  chosen = std::move(dir);
}

}  // namespace engine
