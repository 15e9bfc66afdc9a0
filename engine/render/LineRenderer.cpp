/*
 * Gives bounds-checked access to the points of a line and converts them to world space on request.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

LineRenderer::LineRenderer() { setInlineShader(ShaderKind::Transparent); }

void LineRenderer::setPosition(int index, const vec3& p) {
  // An index out of range is ignored; the list never grows here.
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : vec3(0);
}

vec3 LineRenderer::worldPosition(int index) const {
  // With local positions, an index out of range yields the object's origin.
  vec3 p = getPosition(index);
  return useWorldSpace ? p : transform().transformPoint(p);
}

void LineRenderer::describe(Fields& f) {
  f("positions", positions);
  f("startWidth", startWidth);
  f("endWidth", endWidth);
  f("startColor", startColor);
  f("endColor", endColor);
  f("useWorldSpace", useWorldSpace);
  f("loop", loop);
  describeRenderer(f);
}

}  // namespace engine
