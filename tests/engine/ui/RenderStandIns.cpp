// Weak stand-ins for the renderer's side of the shared UI and texture contracts, so the UI
// tests link while the renderer is built elsewhere. The renderer's own definitions take
// precedence wherever they are linked in; delete this file once they are always there.
#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/UiDraw.h"

namespace engine {

__attribute__((weak)) float Texture::alphaAt(float u, float v) const {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return 1;
  int x = std::clamp(static_cast<int>(u * width), 0, width - 1);
  int y = std::clamp(static_cast<int>(v * height), 0, height - 1);
  return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
}

__attribute__((weak)) std::shared_ptr<Font> Font::defaultFont() {
  static auto font = std::make_shared<Font>(Font{"DejaVuSans.ttf"});
  return font;
}

__attribute__((weak)) std::vector<UiDrawList>& uiDrawLists() {
  static std::vector<UiDrawList> lists;
  return lists;
}

}  // namespace engine
