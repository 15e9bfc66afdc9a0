/*
 * Loads images into CPU memory as four-channel pixels, makes single-colour textures, and locates
 * font files. Loaded textures are shared through a cache that holds weak references, so a texture
 * is freed once its last user lets go and is decoded again on the next request. Solid textures are
 * new on each call. Fonts carry only a path here; their contents are not read.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/AssetPaths.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

float Texture::alphaAt(float u, float v) const {
  // Missing or too few pixels count as opaque, which also keeps the lookup below in bounds.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return 1;
  u = std::clamp(u, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  // u = 1 would land one past the end: with width 4 it gives 4, which is cut to 3.
  int x = std::min(static_cast<int>(u * width), width - 1);
  int y = std::min(static_cast<int>(v * height), height - 1);
  return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  // Held through the decode as well, so two threads asking for one file do not both load it.
  std::lock_guard lock(mutex);
  // Keyed by the resolved file: tests and tools point the assets folder elsewhere.
  std::string file = engine::assetPath(path);
  if (auto it = cache.find(file); it != cache.end())
    if (auto t = it->second.lock()) return t;
  int w = 0, h = 0, channels = 0;
  // The final 4 forces RGBA whatever the file holds, which the buffer size below relies on.
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    log::error("Texture \"" + path + "\" could not be read: " + stbi_failure_reason());
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->path = path;
  t->width = w;
  t->height = h;
  t->rgba.resize(static_cast<size_t>(w) * h * 4);
  // Files store the top row first; textures keep rows bottom-up like GL.
  const size_t row = static_cast<size_t>(w) * 4;
  // With three rows, row 0 is copied from file row 2 and row 2 from file row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels + static_cast<size_t>(h - 1 - y) * row, row, t->rgba.data() + y * row);
  stbi_image_free(pixels);
  cache[file] = t;
  return t;
}

std::shared_ptr<Texture> Texture::solid(int w, int h, Color c) {
  auto t = std::make_shared<Texture>();
  // Sizes below 1 are raised to 1, so the result always has a pixel.
  w = std::max(w, 1);
  h = std::max(h, 1);
  char name[96];
  std::snprintf(name, sizeof name, "solid(%g,%g,%g,%g)", c.r, c.g, c.b, c.a);
  t->path = name;
  t->width = w;
  t->height = h;
  auto channel = [](float f) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  const uint8_t px[4] = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  t->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < t->rgba.size(); i += 4) std::copy_n(px, 4, t->rgba.data() + i);
  return t;
}

namespace {
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::defaultFont() {
  static auto font = [] {
    auto f = std::make_shared<Font>();
    f->path = kRegular;
    return f;
  }();
  return font;
}

std::shared_ptr<Font> Font::load(const std::string& path) {
  // An empty path skips the assets folder so that the check below refuses it.
  std::string file = path.empty() || path.front() == '/' ? path : assetPath(path);
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    log::error("Font \"" + path + "\" could not be found");
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->path = file;
  return f;
}

}  // namespace engine
