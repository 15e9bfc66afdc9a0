#pragma once
// A ribbon left behind a moving object. While emitting, it drops a point whenever the object
// has moved minVertexDistance; each point lives `time` seconds, so a trail that stops emitting
// (or whose object stops) shrinks away.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  ENGINE_COMPONENT(TrailRenderer)
  TrailRenderer();
  TrailRenderer(const TrailRenderer& o);

  float time = 5;
  float startWidth = 1;
  float endWidth = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  struct Point {
    vec3 position;
    float time;
  };
  // Oldest first; while emitting the object's own position follows as the newest point.
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void clear() { points_.clear(); }
  // The head of the ribbon: where the object is now (valid once it has been sampled).
  bool hasHead() const { return emitting && headValid_; }
  vec3 head() const { return head_; }

  Kind renderKind() const override { return Kind::Trail; }
  void describe(Fields& f) override;
  void lateUpdate() override;
  void engineActivate() override;

 private:
  std::vector<Point> points_;
  vec3 head_{0};
  bool headValid_ = false;
};

}  // namespace engine
