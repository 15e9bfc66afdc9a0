#include "engine/ui/RectTransform.h"

#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchorMin(o.anchorMin),
      anchorMax(o.anchorMax),
      pivot(o.pivot),
      sizeDelta(o.sizeDelta),
      anchoredPosition_(o.anchoredPosition_),
      rect_(o.rect_),
      laidOutPosition_(o.laidOutPosition_) {}

void RectTransform::describe(Fields& f) {
  f("anchorMin", anchorMin);
  f("anchorMax", anchorMax);
  f("pivot", pivot);
  f("anchoredPosition", anchoredPosition_);
  f("sizeDelta", sizeDelta);
}

void RectTransform::setAnchoredPosition(vec2 p) {
  vec2 delta = p - anchoredPosition_;
  anchoredPosition_ = p;
  if (delta == vec2(0)) return;
  vec3 local = localPosition();
  setLocalPosition(vec3(vec2(local) + delta, local.z));
  laidOutPosition_ += delta;
}

Rect RectTransform::screenRect() const {
  const glm::mat4& m = localToWorldMatrix();
  vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  const vec2 corners[4] = {
      rect_.min, {rect_.max.x, rect_.min.y}, rect_.max, {rect_.min.x, rect_.max.y}};
  for (const vec2& c : corners) {
    vec2 w(m * glm::vec4(c, 0, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return {lo, hi};
}

vec2 RectTransform::screenToLocal(vec2 screen) const {
  // Screen points lie in the element's own plane, which for screen-space canvases is the
  // plane of its world z.
  return vec2(inverseTransformPoint(vec3(screen, position().z)));
}

void RectTransform::layoutIn(const Rect& parent) {
  vec3 local = localPosition();
  // A move made through the Transform API since the last layout shifts the anchored position.
  anchoredPosition_ += vec2(local) - laidOutPosition_;
  vec2 parentSize = parent.size();
  vec2 reference = parent.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
  vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
  rect_ = {-pivot * size, (vec2(1) - pivot) * size};
  vec2 placed = reference + anchoredPosition_;
  if (placed != vec2(local)) setLocalPosition(vec3(placed, local.z));
  laidOutPosition_ = placed;
}

void RectTransform::layoutAsRoot(vec2 screenSize, float scale) {
  anchorMin = anchorMax = vec2(0);
  pivot = vec2(0.5f);
  sizeDelta = screenSize / scale;
  anchoredPosition_ = screenSize * 0.5f;
  rect_ = {-sizeDelta * 0.5f, sizeDelta * 0.5f};
  laidOutPosition_ = vec2(localPosition());
}

namespace {
bool readVec2(const nlohmann::json& v, vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}
}  // namespace

std::unique_ptr<Transform> makeRectTransform(const nlohmann::json& rect, std::string& error) {
  if (!rect.is_object()) {
    error = "rect: expected an object";
    return nullptr;
  }
  auto t = std::make_unique<RectTransform>();
  vec2 anchored{0};
  for (auto it = rect.begin(); it != rect.end(); ++it) {
    vec2* target = nullptr;
    if (it.key() == "anchorMin")
      target = &t->anchorMin;
    else if (it.key() == "anchorMax")
      target = &t->anchorMax;
    else if (it.key() == "pivot")
      target = &t->pivot;
    else if (it.key() == "sizeDelta")
      target = &t->sizeDelta;
    else if (it.key() == "anchoredPosition")
      target = &anchored;
    if (!target) {
      error = "rect." + it.key() + ": unknown key";
      return nullptr;
    }
    if (!readVec2(it.value(), *target)) {
      error = "rect." + it.key() + ": expected [x, y]";
      return nullptr;
    }
  }
  t->setAnchoredPosition(anchored);
  return t;
}

}  // namespace engine
