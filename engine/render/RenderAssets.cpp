/*
 * Turns asset paths into file paths by prefixing one process-wide folder, which is picked on first
 * use and can be replaced at any time; absolute paths pass through untouched.
 */
#include "engine/render/RenderAssets.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& rootDir() {
  static std::string dir = [] {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ROTORLANCE_ASSETS"); env && *env) return std::string(env);
    return std::string(ROTORLANCE_SOURCE_DIR) + "/assets";
  }();
  return dir;
}
}  // namespace

const std::string& RenderAssets::root() { return rootDir(); }
void RenderAssets::setRoot(std::string dir) { rootDir() = std::move(dir); }
std::string RenderAssets::resolve(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  return rootDir() + "/" + std::string(path);
}

}  // namespace engine
