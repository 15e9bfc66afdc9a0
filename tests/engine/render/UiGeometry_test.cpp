// UI quad fills: how much of the quad (and which part) each fill keeps.
#include "engine/render/UiGeometry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

float area(const std::vector<UiVertex>& v) {
  float a = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}
vec2 centroid(const std::vector<UiVertex>& v) {
  vec2 c{0};
  float total = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    float a = std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    c += (p + q + r) / 3.0f * a;
    total += a;
  }
  return total > 0 ? c / total : c;
}

UiQuad quad(FillMethod fill, float amount, int origin = 0, bool clockwise = true) {
  UiQuad q;
  q.min = {100, 50};
  q.max = {300, 150};  // 200 x 100, centre (200, 100)
  q.fill = fill;
  q.fillAmount = amount;
  q.fillOrigin = origin;
  q.fillClockwise = clockwise;
  return q;
}

TEST(UiGeometry, LinearFillsKeepTheirShareFromTheOrigin) {
  struct Case {
    FillMethod fill;
    int origin;
    float amount;
    vec2 expectedMin, expectedMax;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {100, 50}, {150, 150}},
      {FillMethod::Horizontal, 1, 0.25f, {250, 50}, {300, 150}},
      {FillMethod::Vertical, 0, 0.5f, {100, 50}, {300, 100}},
      {FillMethod::Vertical, 1, 0.5f, {100, 100}, {300, 150}},
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> v;
    buildUiQuad(quad(c.fill, c.amount, c.origin), v);
    vec2 lo{1e9f}, hi{-1e9f};
    for (auto& p : v) {
      lo = glm::min(lo, p.position);
      hi = glm::max(hi, p.position);
    }
    EXPECT_EQ(lo, c.expectedMin) << static_cast<int>(c.fill) << " origin " << c.origin;
    EXPECT_EQ(hi, c.expectedMax) << static_cast<int>(c.fill) << " origin " << c.origin;
  }
  // Texture coordinates are cut with the quad, so the image is cropped, not squashed.
  std::vector<UiVertex> v;
  buildUiQuad(quad(FillMethod::Horizontal, 0.25f), v);
  float maxU = 0;
  for (auto& p : v) maxU = std::max(maxU, p.uv.x);
  EXPECT_NEAR(maxU, 0.25f, 1e-6f);
}

TEST(UiGeometry, RadialFillSweepsFromItsOriginInTheChosenDirection) {
  const float full = 200 * 100;
  for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f}) {
    std::vector<UiVertex> v;
    buildUiQuad(quad(FillMethod::Radial360, amount), v);
    EXPECT_NEAR(area(v), full * amount, 1) << amount;
  }
  // From the bottom, clockwise (y up) turns toward the left side first.
  std::vector<UiVertex> cw, ccw, fromTop;
  buildUiQuad(quad(FillMethod::Radial360, 0.25f, 0, true), cw);
  buildUiQuad(quad(FillMethod::Radial360, 0.25f, 0, false), ccw);
  buildUiQuad(quad(FillMethod::Radial360, 0.25f, 2, true), fromTop);
  EXPECT_LT(centroid(cw).x, 200);
  EXPECT_LT(centroid(cw).y, 100);
  EXPECT_GT(centroid(ccw).x, 200);
  EXPECT_LT(centroid(ccw).y, 100);
  EXPECT_GT(centroid(fromTop).x, 200);
  EXPECT_GT(centroid(fromTop).y, 100);
}

TEST(UiGeometry, EmptyAndFullFills) {
  std::vector<UiVertex> v;
  buildUiQuad(quad(FillMethod::Radial360, 0), v);
  EXPECT_TRUE(v.empty());
  buildUiQuad(quad(FillMethod::Vertical, -1), v);
  EXPECT_TRUE(v.empty());
  buildUiQuad(quad(FillMethod::Radial360, 1.5f), v);
  EXPECT_NEAR(area(v), 200 * 100, 1e-3f);
  v.clear();
  UiQuad none = quad(FillMethod::None, 0);  // no fill method: the amount does not matter
  buildUiQuad(none, v);
  EXPECT_NEAR(area(v), 200 * 100, 1e-3f);
}

// The box the triangles cover: lo and hi corners.
std::pair<vec2, vec2> bounds(const std::vector<UiVertex>& v) {
  vec2 lo{1e9f}, hi{-1e9f};
  for (auto& p : v) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  return {lo, hi};
}

TEST(UiGeometry, RotationTurnsAboutTheCentre) {
  UiQuad q = quad(FillMethod::None, 1);
  q.rotation = 90;
  std::vector<UiVertex> v;
  buildUiQuad(q, v);
  EXPECT_NEAR(area(v), 200 * 100, 1e-2f);
  auto [lo, hi] = bounds(v);
  // Now 100 wide and 200 tall around (200, 100).
  EXPECT_NEAR(lo.x, 150, 1e-3f);
  EXPECT_NEAR(hi.x, 250, 1e-3f);
  EXPECT_NEAR(lo.y, 0, 1e-3f);
  EXPECT_NEAR(hi.y, 200, 1e-3f);
}

TEST(UiGeometry, MappedQuadsSpreadOverTheirCornersFillsIncluded) {
  // A trapezoid as a tilted bar looks from a camera: wide at the bottom, narrow at the top.
  UiQuad q = quad(FillMethod::Horizontal, 0.5f);
  q.mapped = true;
  q.corners = {vec2(0, 0), vec2(400, 0), vec2(300, 100), vec2(100, 100)};
  q.rotation = 45;  // a mapped quad's corners already say where it is
  std::vector<UiVertex> v;
  buildUiQuad(q, v);
  // The left half of the trapezoid: bottom 0..200, top 100..200.
  EXPECT_NEAR(area(v), (200 + 100) * 0.5f * 100, 1e-2f);
  auto [lo, hi] = bounds(v);
  EXPECT_NEAR(lo.x, 0, 1e-3f);
  EXPECT_NEAR(hi.x, 200, 1e-3f);
  EXPECT_NEAR(hi.y, 100, 1e-3f);
}

}  // namespace
