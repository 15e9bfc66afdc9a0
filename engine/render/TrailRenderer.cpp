/*
 * Records where a moving object has been as a list of timed points. Each late update first drops
 * points that are too old, then samples the object's position as the head, and adds a point if it
 * has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

TrailRenderer::TrailRenderer() { setInlineShader(ShaderKind::Transparent); }

// A copy leaves its points behind: the ribbon belongs to where the original flew.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Renderer(o), time(o.time), startWidth(o.startWidth), endWidth(o.endWidth),
      startColor(o.startColor), endColor(o.endColor), minVertexDistance(o.minVertexDistance),
      emitting(o.emitting) {}

void TrailRenderer::engineActivate() {
  Renderer::engineActivate();
  head_ = transform().position();
  headValid_ = true;
}

void TrailRenderer::lateUpdate() {
  float now = Time::time();
  // Points are in order of age, so the first one young enough ends the expired run. With time 5, a
  // point from second 7 goes at second 12.
  auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < time; });
  points_.erase(points_.begin(), expired);
  head_ = transform().position();
  headValid_ = true;
  // Expiry has already run, so a trail that stopped emitting still shrinks.
  if (!emitting) return;
  float minDistance = std::max(minVertexDistance, 0.0f);
  // A minimum distance of 0 adds a point on every update, even at rest.
  if (points_.empty() || glm::distance(points_.back().position, head_) >= minDistance)
    points_.push_back({head_, now});
}

void TrailRenderer::describe(Fields& f) {
  f("time", time);
  f("startWidth", startWidth);
  f("endWidth", endWidth);
  f("startColor", startColor);
  f("endColor", endColor);
  f("minVertexDistance", minVertexDistance);
  f("emitting", emitting);
  describeRenderer(f);
}

}  // namespace engine
