/*
 * Resolves asset names against one process-wide root folder, checks names that come from data, and
 * reads whole files. assetPath() only joins strings, so names from data have to pass
 * assetPathProblem() first.
 */
#include "engine/scene/AssetPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& root() {
  // The environment is read once, on first use; after that only setAssetsRoot() changes the
  // folder.
  static std::string dir = [] {
    if (const char* env = std::getenv("ROTORLANCE_ASSETS"); env && *env) return std::string(env);
    return std::string(ROTORLANCE_SOURCE_DIR "/assets");
  }();
  return dir;
}
}  // namespace

const std::string& assetsRootDir() { return root(); }
void setAssetsRoot(std::string dir) { root() = std::move(dir); }

std::string assetPath(std::string_view relative) {
  if (!relative.empty() && relative.front() == '/') return std::string(relative);
  std::string out = root();
  if (!out.empty() && out.back() != '/') out += '/';
  out += relative;
  return out;
}

std::optional<std::string> assetPathProblem(std::string_view relative) {
  if (relative.empty()) return "an empty file name";
  for (char c : relative)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
      return "a file name with a control character or a backslash";
  if (relative.front() == '/') return "an absolute path; files are named inside the assets folder";
  for (const auto& part : std::filesystem::path(relative))
    if (part == "..") return "a path that leaves the assets folder";
  // A link inside the folder may still point out of it.
  std::error_code error;
  // The weak form also resolves paths whose last parts do not exist, so a missing file is not
  // reported as a bad path here.
  const auto base = std::filesystem::weakly_canonical(root(), error);
  const auto file =
      std::filesystem::weakly_canonical(std::filesystem::path(root()) / relative, error);
  if (error) return std::nullopt;  // it will fail as a file that cannot be read
  // Compares whole path parts, not characters: with the root /a/assets, /a/assets2/x differs at
  // the second part and is refused, although the text has the same prefix.
  auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (b != base.end()) return "a path that leads out of the assets folder";
  return std::nullopt;
}

bool readTextFile(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot open the file (") + std::strerror(errno) + ")";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the file";
    return false;
  }
  // out is assigned only here, so a failed read leaves it as it was.
  out = std::move(s).str();
  return true;
}

}  // namespace engine
