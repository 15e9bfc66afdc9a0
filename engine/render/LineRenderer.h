#pragma once
// A ribbon through a list of points (beams, aim lines), facing the camera.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer)
  LineRenderer();
  LineRenderer(const LineRenderer& o) = default;

  std::vector<vec3> positions;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;  // otherwise positions are in the object's space
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n) { positions.resize(n > 0 ? n : 0); }
  void setPosition(int index, const vec3& p);
  vec3 getPosition(int index) const;
  void setPositions(const std::vector<vec3>& ps) { positions = ps; }
  // Point i in world space.
  vec3 worldPosition(int index) const;

  Kind renderKind() const override { return Kind::Line; }
  void describe(Fields& f) override;
};

}  // namespace engine
