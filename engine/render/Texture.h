#pragma once
// Images and fonts shared by the renderer and the UI. Pixels stay on the CPU too, so the UI can
// hit-test by alpha headless; the GL backend uploads lazily and keeps its handle here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Texture {
  std::string path;  // file under assets/, or a generated name
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows bottom-up
  uintptr_t backendHandle = 0;
  uint64_t version = 1;  // bump when pixels change so the backend re-uploads

  // Alpha at normalised coordinates (0..1, origin bottom-left); 1 for an empty texture.
  float alphaAt(float u, float v) const;
  // PNG or JPEG under assets/; null with a logged error naming the file when unreadable.
  static std::shared_ptr<Texture> load(const std::string& assetPath);
  static std::shared_ptr<Texture> solid(int w, int h, Color c);
};

struct Font {
  std::string path;  // TrueType file
  // The default UI font (DejaVu Sans from the system's fonts).
  static std::shared_ptr<Font> defaultFont();
  static std::shared_ptr<Font> load(const std::string& path);
};

}  // namespace engine
