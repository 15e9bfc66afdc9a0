/*
 * Writes a frame to a PNG file through stb_image_write, whose implementation is compiled into this
 * source file with internal linkage.
 */
#include "engine/render/ImageFile.h"

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
  // Surplus bytes are accepted and ignored; too few would make the copy read past the end.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = "no pixels";
    return false;
  }
  // PNG rows run top-down; the frame's alpha is meaningless once shown, so it is made opaque.
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // Flips the rows: at height 3, output row 0 comes from source row 2.
    const uint8_t* src = rgba.data() + static_cast<size_t>(height - 1 - y) * stride;
    uint8_t* dst = rows.data() + static_cast<size_t>(y) * stride;
    std::memcpy(dst, src, stride);
    for (size_t x = 3; x < stride; x += 4) dst[x] = 255;
  }
  // Cleared so that an old error is not reported as the cause when the write fails without setting
  // errno.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride))) {
    error = errno ? std::strerror(errno) : "could not write the file";
    return false;
  }
  return true;
}

}  // namespace engine
