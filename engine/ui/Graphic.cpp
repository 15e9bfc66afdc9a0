/*
 * Hands out draw items that are reused from frame to frame, and works out where a graphic's local
 * rectangle lands on screen. Image::draw shows the usual path: place first, then an item from the
 * sink, then drawColor for its colour. Switching a graphic on or off marks its canvas dirty.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiDrawItem& UiDrawSink::next() {
  // A reused slot still holds what an earlier frame wrote, so callers set every field they need.
  // Growing the vector can move the items: use the reference before asking for another.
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

bool Graphic::place(const UiDrawSink& sink, const Rect& local, ScreenPlacement& out) const {
  const Transform& t = transform();
  const ui::detail::CanvasSpace& space = sink.space();
  if (!space.camera) {
    vec2 center(t.transformPoint(vec3(local.center(), 0)));
    vec3 s = t.lossyScale();
    vec2 half = local.size() * 0.5f * vec2(std::abs(s.x), std::abs(s.y));
    out.min = center - half;
    out.max = center + half;
    out.rotation = t.eulerAngles().z;
    // Turns 350 degrees into -10.
    if (out.rotation > 180) out.rotation -= 360;
    out.scale = std::abs(s.y);
    out.mapped = false;
    return true;
  }
  auto corners = ui::detail::cornersOnScreen(space.of(t), local.min, local.max);
  if (!corners) return false;
  out.corners = *corners;
  out.mapped = true;
  out.rotation = 0;
  out.min =
      glm::min(glm::min(out.corners[0], out.corners[1]), glm::min(out.corners[2], out.corners[3]));
  out.max =
      glm::max(glm::max(out.corners[0], out.corners[1]), glm::max(out.corners[2], out.corners[3]));
  vec2 size = local.size();
  // Corners 0 to 3 span the height and 0 to 1 the width. An edge 50 high that shows 100 pixels
  // long gives 2; width stands in when the height is zero.
  if (size.y > 0)
    out.scale = glm::length(out.corners[3] - out.corners[0]) / size.y;
  else if (size.x > 0)
    out.scale = glm::length(out.corners[1] - out.corners[0]) / size.x;
  else
    out.scale = 0;
  return true;
}

void Graphic::engineActivate() { ui::detail::markDirty(transform()); }
void Graphic::engineDeactivate() { ui::detail::markDirty(transform()); }

void Graphic::describe(Fields& f) {
  f("color", color);
  f("raycastTarget", raycastTarget);
}

}  // namespace engine
