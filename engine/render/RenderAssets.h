#pragma once
// Where the renderer finds its files (textures, meshes, materials): paths are relative to the
// assets folder unless absolute.
#include <string>
#include <string_view>

namespace engine {

class RenderAssets {
 public:
  // $ROTORLANCE_ASSETS, else the source tree's assets/ folder, until set.
  static const std::string& root();
  static void setRoot(std::string dir);
  static std::string resolve(std::string_view path);
};

}  // namespace engine
