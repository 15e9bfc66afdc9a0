/*
 * Checks pixel lookup, solid fills, PNG loading and font loading. Pixel data is RGBA bytes with
 * the bottom row first, in memory and for writePng alike, so an image must survive a write and a
 * load byte for byte. Failed loads return null and leave a message in the captured log, which is
 * cleared beforehand so that old messages cannot satisfy a check.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

using namespace engine;

namespace {

TEST(Texture, AlphaAtReadsNormalisedCoordinatesFromTheBottomLeft) {
  Texture t;
  t.width = 2;
  t.height = 2;
  // Rows bottom-up: bottom-left, bottom-right, top-left, top-right.
  t.rgba = {0, 0, 0, 0, 0, 0, 0, 51, 0, 0, 0, 102, 0, 0, 0, 255};
  // With two pixels per axis, 0.9 picks the second one: (0.9, 0.1) is bottom right, 51 / 255 =
  // 0.2. Coordinates outside 0..1 clamp to the edge, so (5, -1) gives that same pixel, and exactly
  // 0.5 belongs to the second.
  struct Case {
    float u, v, alpha;
  } cases[] = {{0.1f, 0.1f, 0}, {0.9f, 0.1f, 0.2f}, {0.1f, 0.9f, 0.4f}, {0.9f, 0.9f, 1},
               {1, 1, 1},       {-3, 0.2f, 0},      {5, -1, 0.2f},      {0.5f, 0.5f, 1}};
  for (auto c : cases) EXPECT_NEAR(t.alphaAt(c.u, c.v), c.alpha, 1e-6f) << c.u << "," << c.v;
  Texture empty;
  // A texture without pixels counts as fully opaque.
  EXPECT_EQ(empty.alphaAt(0.5f, 0.5f), 1);
}

TEST(Texture, SolidFillsEveryPixel) {
  auto t = Texture::solid(3, 2, {1, 0, 0, 0.5f});
  ASSERT_EQ(t->rgba.size(), 3u * 2 * 4);
  EXPECT_EQ(t->rgba[0], 255);
  EXPECT_EQ(t->rgba[1], 0);
  // Half alpha has no exact byte value, hence the wide tolerance.
  EXPECT_NEAR(t->alphaAt(0.7f, 0.7f), 0.5f, 0.01f);
}

TEST(Texture, LoadsAPngWithRowsBottomUp) {
  auto dir = std::filesystem::temp_directory_path() / "rotorlance-texture-test";
  std::filesystem::create_directories(dir);
  // writePng takes bottom-up rows too: a 1 x 2 image, red at the bottom, green on top.
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255};
  std::string error;
  ASSERT_TRUE(writePng((dir / "two.png").string(), px, 1, 2, error)) << error;
  auto t = Texture::load((dir / "two.png").string());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 1);
  EXPECT_EQ(t->height, 2);
  EXPECT_EQ(t->rgba, px);
  EXPECT_EQ(Texture::load((dir / "two.png").string()).get(), t.get());  // cached while in use

  log::clearCaptured();
  EXPECT_FALSE(Texture::load((dir / "missing.png").string()));
  EXPECT_FALSE(log::captured().empty());
  std::filesystem::remove_all(dir);
}

TEST(Font, DefaultFontIsDejaVuSansAndMissingFilesAreRefused) {
  auto f = Font::defaultFont();
  ASSERT_TRUE(f);
  EXPECT_NE(f->path.find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_EQ(Font::defaultFont().get(), f.get());
  log::clearCaptured();
  EXPECT_FALSE(Font::load("/nonexistent/font.ttf"));
  EXPECT_TRUE(log::contains("Font \"/nonexistent/font.ttf\" could not be found"));
}

}  // namespace
