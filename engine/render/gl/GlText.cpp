/*
 * Turns UTF-8 text into textured quads and keeps the glyph coverage they sample in a CPU-side
 * atlas with a GL copy. layout() picks a Face, measures the lines, then places the glyphs; both
 * passes go through glyph(), which rasterises a code point on first use and packs it into the
 * atlas. The faces share that atlas, so running out of room clears the glyphs of them all. glyph()
 * just marks the atlas dirty and texture() does the upload, so call texture() after the layouts
 * and before drawing their quads.
 */
#include "engine/render/gl/GlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte gives the number of continuation bytes; 0x80 to 0xBF cannot start a character
  // and gives -1.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask drops the length bits of the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F
  // leaves 2; the loop then makes 0x82 and 0x20AC.
  uint32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it starts the next character: C3 41 reads as U+FFFD,
    // then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

TextAtlas::TextAtlas() {
  ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ttfReady_) log::error(std::string("Text is unavailable: ") + TTF_GetError());
  pixels_.assign(static_cast<size_t>(atlasSize_) * atlasSize_, 0);
}

TextAtlas::~TextAtlas() {
  for (auto& [key, f] : faces_)
    if (f->font) TTF_CloseFont(f->font);
  if (texture_) glDeleteTextures(1, &texture_);
}

TextAtlas::Face* TextAtlas::face(const std::string& fontPath, int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 256);
  std::string_view path =
      fontPath.empty() ? std::string_view(kRegular) : std::string_view(fontPath);
  bool synthBold = false;
  if (bold) {
    if (path == kRegular)
      path = kBold;
    else
      synthBold = true;
  }
  // This key views the caller's string, which is enough for a lookup; the key stored below must
  // view text that lives as long as the entry.
  auto it = faces_.find(FaceKey{path, pixelSize, synthBold});
  if (it == faces_.end()) {
    auto f = std::make_unique<Face>();
    f->path = std::string(path);
    f->font = TTF_OpenFont(f->path.c_str(), pixelSize);
    // A face that failed to open is stored as well, with a null font. Later requests find it and
    // return null without opening or logging again.
    if (!f->font) {
      log::error("Font \"" + f->path + "\" could not be opened: " + TTF_GetError());
    } else {
      if (synthBold) TTF_SetFontStyle(f->font, TTF_STYLE_BOLD);
      f->lineSkip = TTF_FontLineSkip(f->font);
      f->height = TTF_FontHeight(f->font);
    }
    // f->path sits in the heap-allocated Face, so the view stays valid when the unique_ptr moves
    // into the map.
    FaceKey key{f->path, pixelSize, synthBold};
    it = faces_.emplace(key, std::move(f)).first;
  }
  return it->second->font ? it->second.get() : nullptr;
}

void TextAtlas::resetAtlas() {
  // Cached glyphs hold UVs into the old packing, so they have to go together with the pixels.
  // References returned by glyph() are dead after this.
  for (auto& [key, f] : faces_) f->glyphs.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  dirty_ = true;
}

const TextAtlas::Glyph& TextAtlas::glyph(Face& f, uint32_t cp) {
  if (auto it = f.glyphs.find(cp); it != f.glyphs.end()) return it->second;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f.font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = advance;
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(f.font, cp, SDL_Color{255, 255, 255, 255});
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (s) {
    // Crop to the inked box so the atlas holds no empty margins.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    auto alpha = [&](int x, int y) {
      return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (alpha(x, y)) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    if (x1 >= x0) {
      int w = x1 - x0 + 1, h = y1 - y0 + 1;
      if (w + 2 < atlasSize_ && h + 2 < atlasSize_) {
        // Shelf packing: glyphs fill a row from left to right, and a new row starts below the
        // tallest glyph of the last one. The extra 1 keeps an empty texel between neighbours, so
        // linear filtering does not blend them.
        if (shelfX_ + w + 1 > atlasSize_) {
          shelfX_ = 1;
          shelfY_ += shelfH_ + 1;
          shelfH_ = 0;
        }
        if (shelfY_ + h + 1 > atlasSize_) {
          // Full: start over. Text already laid out this frame may show stale glyphs once.
          resetAtlas();
          SDL_FreeSurface(s);
          // Runs once more at most: the size check above ensures that the glyph fits an empty
          // atlas starting at (1, 1).
          return glyph(f, cp);
        }
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            // Atlas rows run bottom-up like every other texture.
            pixels_[static_cast<size_t>(atlasSize_ - 1 - (shelfY_ + y)) * atlasSize_ + shelfX_ +
                    x] = alpha(x0 + x, y0 + y);
        float inv = 1.0f / static_cast<float>(atlasSize_);
        g.valid = true;
        g.w = w;
        g.h = h;
        // A negative minx moves the box left of the pen: ink from column 0 with minx -2 gives -2.
        g.offX = x0 + std::min(minx, 0);
        g.offY = y0;
        // Flipped in the same way as the rows: with shelfY_ 1, h 10 and a 1024 atlas the glyph
        // fills rows 1013 to 1022, so v runs from 1013/1024 to 1023/1024.
        g.uv0 = {shelfX_ * inv, (atlasSize_ - shelfY_ - h) * inv};
        g.uv1 = {(shelfX_ + w) * inv, (atlasSize_ - shelfY_) * inv};
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h);
        dirty_ = true;
      }
    }
    SDL_FreeSurface(s);
  }
  // Glyphs without ink, such as a space, are cached too: valid stays false, but the advance still
  // moves the pen.
  return f.glyphs.emplace(cp, g).first->second;
}

int TextAtlas::lineHeight(const std::string& fontPath, int pixelSize, bool bold) {
  Face* f = face(fontPath, pixelSize, bold);
  return f ? f->lineSkip : 0;
}

bool TextAtlas::layout(const std::string& fontPath, int pixelSize, bool bold, std::string_view text,
                       vec2 rectMin, vec2 rectMax, TextAnchor anchor, std::vector<GlyphQuad>& out) {
  Face* f = face(fontPath, pixelSize, bold);
  if (!f) return false;
  // Line widths first, for alignment.
  auto& lines = lines_;
  lines.clear();
  size_t start = 0;
  // Runs one step past the end to close the last line, so empty text makes one empty line and
  // "a\n" makes two lines.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      Line line{start, i, 0};
      uint32_t prev = 0;
      for (size_t k = start; k < i;) {
        uint32_t cp = nextCodepoint(text, k);
        if (prev) line.width += TTF_GetFontKerningSizeGlyphs32(f->font, prev, cp);
        line.width += glyph(*f, cp).advance;
        prev = cp;
      }
      lines.push_back(line);
      start = i + 1;
    }
  }
  // Anchors count row by row from the top left: 5 gives column 2 and row 1, right-aligned and
  // vertically centred.
  int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float blockHeight =
      static_cast<float>(f->lineSkip * (static_cast<int>(lines.size()) - 1) + f->height);
  float top = row == 0   ? rectMax.y
              : row == 1 ? (rectMin.y + rectMax.y + blockHeight) * 0.5f
                         : rectMin.y + blockHeight;
  // Advances and kerning are whole pixels, so rounding the top and each line's start keeps the
  // quads on the pixel grid and the linearly filtered text sharp.
  top = std::round(top);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = column == 0   ? rectMin.x
              : column == 1 ? (rectMin.x + rectMax.x - line.width) * 0.5f
                            : rectMax.x - line.width;
    float pen = std::round(x);
    float lineTop = top - static_cast<float>(li) * f->lineSkip;
    uint32_t prev = 0;
    for (size_t k = line.begin; k < line.end;) {
      uint32_t cp = nextCodepoint(text, k);
      if (prev) pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f->font, prev, cp));
      const Glyph& g = glyph(*f, cp);
      if (g.valid) {
        // offY counts down from the line's top while y grows upwards: lineTop 79, offY 4 and h 10
        // give a box from 65 to 75.
        vec2 lo{pen + g.offX, lineTop - g.offY - g.h};
        out.push_back({lo, lo + vec2(g.w, g.h), g.uv0, g.uv1});
      }
      pen += static_cast<float>(g.advance);
      prev = cp;
    }
  }
  return true;
}

GLuint TextAtlas::texture() {
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new texture has no storage yet, so the upload below must run even if no glyph was added.
    dirty_ = true;
  }
  if (dirty_) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed single bytes; GL's default alignment of 4 is put back afterwards for
    // other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    dirty_ = false;
  }
  return texture_;
}

}  // namespace engine::gl
