#pragma once
// Text from TrueType fonts (SDL2_ttf): glyphs are rasterised once per font and size into one
// shared coverage atlas, so all text on screen draws from a single texture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/UiDraw.h"
#include "engine/render/gl/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

struct GlyphQuad {
  vec2 min, max;      // pixels, origin bottom-left
  vec2 uvMin, uvMax;  // in the atlas
};

class TextAtlas {
 public:
  TextAtlas();
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;

  // Lays text out inside the rectangle (pixels, origin bottom-left) by anchor; lines split at
  // '\n'. False when the font cannot be opened (logged once per font).
  bool layout(const std::string& fontPath, int pixelSize, bool bold, std::string_view text,
              vec2 rectMin, vec2 rectMax, TextAnchor anchor, std::vector<GlyphQuad>& out);
  // Height of one line of this font, in pixels (0 when the font cannot be opened).
  int lineHeight(const std::string& fontPath, int pixelSize, bool bold);
  // Sends new glyphs to the GPU; returns the atlas texture.
  GLuint texture();

 private:
  struct Glyph {
    bool valid = false;
    int w = 0, h = 0;
    int offX = 0, offY = 0;  // of the glyph's box from the pen and the line's top
    int advance = 0;
    vec2 uv0{0}, uv1{0};
  };
  struct Face {
    std::string path;  // owns the text the key views
    TTF_Font* font = nullptr;
    int lineSkip = 0;
    int height = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
  };
  Face* face(const std::string& fontPath, int pixelSize, bool bold);
  const Glyph& glyph(Face& f, uint32_t codepoint);
  void resetAtlas();

  struct Line {
    size_t begin, end;
    int width;
  };
  std::vector<Line> lines_;  // scratch, reused every call
  // Looked up every frame for every text: keyed so that a lookup builds no string.
  struct FaceKey {
    std::string_view path;
    int size;
    bool synthBold;
    auto operator<=>(const FaceKey&) const = default;
  };
  struct FaceKeyLess {
    using is_transparent = void;
    bool operator()(const FaceKey& a, const FaceKey& b) const { return a < b; }
  };
  std::map<FaceKey, std::unique_ptr<Face>, FaceKeyLess> faces_;
  std::vector<uint8_t> pixels_;
  int atlasSize_ = 1024;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  bool dirty_ = true;
  GLuint texture_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine::gl
