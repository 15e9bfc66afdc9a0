#pragma once
// Where assets/ lives. Scene data names files relative to it ("prefabs/Tank.prefab.json").
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The assets folder: $ROTORLANCE_ASSETS when set, else the source tree's assets/.
const std::string& assetsRootDir();
// Tests and tools point the engine at another assets folder.
void setAssetsRoot(std::string dir);
// A file under the assets folder; absolute paths are kept as they are (for code and tests
// that name a file of their own; data is checked with assetPathProblem first).
std::string assetPath(std::string_view relative);
// What is wrong with a path that scene data names, or none. Data may only name files inside
// the assets folder: no absolute path, no ".." part, no link that leads out of it.
std::optional<std::string> assetPathProblem(std::string_view relative);

// Reads a whole file; false (with a reason) when it cannot be read.
bool readTextFile(const std::string& path, std::string& out, std::string& error);

}  // namespace engine
