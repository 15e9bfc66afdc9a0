#include "engine/scene/AssetPaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& root() {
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
  out = std::move(s).str();
  return true;
}

}  // namespace engine
