#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Quads are cut in their own normalised square (-1..1 on both axes), so a quarter of a radial
// fill always ends at a side's middle whatever the quad's shape.
vec2 squareEdgePoint(float radians) {
  vec2 d{std::cos(radians), std::sin(radians)};
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

struct Mapper {
  const UiQuad& q;
  vec2 centre;
  float cs, sn;
  UiVertex operator()(vec2 n) const {
    vec2 t = (n + 1.0f) * 0.5f;
    vec2 p;
    if (q.mapped) {
      const auto& c = q.corners;
      p = glm::mix(glm::mix(c[0], c[1], t.x), glm::mix(c[3], c[2], t.x), t.y);
    } else {
      p = q.min + t * (q.max - q.min);
      vec2 d = p - centre;
      p = centre + vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    }
    vec2 uv{q.uv.x + t.x * (q.uv.z - q.uv.x), q.uv.y + t.y * (q.uv.w - q.uv.y)};
    return {p, uv, q.color};
  }
};

void rect(const Mapper& m, vec2 lo, vec2 hi, std::vector<UiVertex>& out) {
  UiVertex a = m(lo), b = m({hi.x, lo.y}), c = m(hi), d = m({lo.x, hi.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}
}  // namespace

void buildUiQuad(const UiQuad& q, std::vector<UiVertex>& out) {
  float amount = q.fill == FillMethod::None ? 1.0f : std::clamp(q.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  float r = q.rotation * math::kDeg2Rad;
  Mapper map{q, (q.min + q.max) * 0.5f, std::cos(r), std::sin(r)};
  const vec2 lo{-1, -1}, hi{1, 1};
  if (amount >= 1) {
    rect(map, lo, hi, out);
    return;
  }
  float cut = amount * 2 - 1;  // where a linear fill ends, in -1..1
  switch (q.fill) {
    case FillMethod::Horizontal:
      if (q.fillOrigin == 1)
        rect(map, {-cut, -1}, hi, out);
      else
        rect(map, lo, {cut, 1}, out);
      return;
    case FillMethod::Vertical:
      if (q.fillOrigin == 1)
        rect(map, {-1, -cut}, hi, out);
      else
        rect(map, lo, {1, cut}, out);
      return;
    case FillMethod::Radial360: {
      // Origin 0 bottom, 1 right, 2 top, 3 left; clockwise turns toward smaller angles (y up).
      static const float kStart[4] = {-90, 0, 90, 180};
      float start = kStart[std::clamp(q.fillOrigin, 0, 3)] * math::kDeg2Rad;
      float sweep = amount * 2 * math::kPi * (q.fillClockwise ? -1.0f : 1.0f);
      float end = start + sweep;
      std::vector<vec2> rim{squareEdgePoint(start)};
      // Corners sit at odd multiples of 45 degrees; add those the sweep passes.
      const float quarter = math::kPi / 2;
      if (sweep > 0) {
        for (float a = std::floor((start - quarter / 2) / quarter) * quarter + quarter * 1.5f;
             a < end; a += quarter)
          if (a > start) rim.push_back(squareEdgePoint(a));
      } else {
        for (float a = std::ceil((start + quarter / 2) / quarter) * quarter - quarter * 1.5f;
             a > end; a -= quarter)
          if (a < start) rim.push_back(squareEdgePoint(a));
      }
      rim.push_back(squareEdgePoint(end));
      UiVertex c = map({0, 0});
      for (size_t i = 0; i + 1 < rim.size(); ++i)
        out.insert(out.end(), {c, map(rim[i]), map(rim[i + 1])});
      return;
    }
    case FillMethod::None:
      break;
  }
  rect(map, lo, hi, out);
}

}  // namespace engine
