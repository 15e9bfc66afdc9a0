#pragma once
// Turns UI quads into triangles: fills (horizontal, vertical, radial) cut the quad and its
// texture coordinates; rotation turns the result about the quad's centre, and a mapped quad
// spreads the result over its four corners.
#include <vector>

#include "engine/core/Color.h"
#include "engine/math/Math.h"
#include "engine/render/UiDraw.h"

namespace engine {

struct UiVertex {
  vec2 position;
  vec2 uv;
  Color color;
};

// Appends the quad's triangles (three vertices each) to out. Nothing for an empty fill.
void buildUiQuad(const UiQuad& quad, std::vector<UiVertex>& out);

}  // namespace engine
