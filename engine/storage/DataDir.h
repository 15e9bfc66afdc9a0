#pragma once
// The folder where the game keeps what it writes on this device (preferences, the local
// stand-in cloud).
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/rotorlance, or ~/.local/share/rotorlance, unless setDataDir chose another.
// The folder is created on the first call that returns it.
std::filesystem::path dataDir();

// The executable's --data-dir. An empty path goes back to the default.
void setDataDir(std::filesystem::path dir);

}  // namespace engine
