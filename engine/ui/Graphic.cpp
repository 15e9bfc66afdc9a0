#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

UiDrawItem& UiDrawSink::next() {
  if (used_ == items_.size()) items_.emplace_back();
  return items_[used_++];
}

UiDrawItem& UiDrawSink::quad() {
  UiDrawItem& it = next();
  it.kind = UiDrawItem::Quad;
  it.text.font.reset();
  return it;
}

UiDrawItem& UiDrawSink::text() {
  UiDrawItem& it = next();
  it.kind = UiDrawItem::Text;
  it.quad.texture.reset();
  return it;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Graphic::raycast(vec2 p) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->containsScreenPoint(p);
}

Color Graphic::drawColor(float alpha) const {
  Color c = color * tint_;
  c.a *= alpha;
  return c;
}

void Graphic::screenBox(const Rect& local, vec2& min, vec2& max, float& rotation) const {
  const Transform& t = transform();
  vec2 center(t.transformPoint(vec3(local.center(), 0)));
  vec3 s = t.lossyScale();
  vec2 half = local.size() * 0.5f * vec2(std::abs(s.x), std::abs(s.y));
  min = center - half;
  max = center + half;
  rotation = t.eulerAngles().z;
  if (rotation > 180) rotation -= 360;
}

void Graphic::describe(Fields& f) {
  f("color", color);
  f("raycastTarget", raycastTarget);
}

}  // namespace engine
