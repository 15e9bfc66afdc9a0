#pragma once
// The template files of the game, found in assets/ rather than listed, so a template added
// to a folder is tested with the others.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/AssetPaths.h"

namespace template_testing {

// Every *.prefab.json under the folders (relative to assets/, subfolders included), as the
// paths scene data names them by, sorted.
inline std::vector<std::string> templateFiles(std::initializer_list<const char*> folders) {
  namespace fs = std::filesystem;
  const fs::path root = engine::assetsRootDir();
  std::vector<std::string> out;
  for (const char* folder : folders)
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && entry.path().string().ends_with(".prefab.json"))
        out.push_back(fs::relative(entry.path(), root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

// A test name for a file: "prefabs/enemies/parts/Dust.prefab.json" -> "enemies_parts_Dust".
inline std::string testName(std::string path) {
  if (path.rfind("prefabs/", 0) == 0) path = path.substr(8);
  path = path.substr(0, path.find(".prefab.json"));
  std::replace_if(
      path.begin(), path.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return path;
}

}  // namespace template_testing
