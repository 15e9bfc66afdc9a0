/*
 * Draws a sprite or plain colour as one quad and hit-tests it. Drawing and the alpha test both go
 * through drawnRect, so pointers meet the sprite where it is shown.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

// Clamped on reading too, because describe exposes the stored field itself and a value written
// there bypasses the setter.
float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
void Image::setFillAmount(float a) { fillAmount_ = std::clamp(a, 0.0f, 1.0f); }

Rect Image::drawnRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0) return r;
  vec2 size = r.size();
  if (size.x <= 0 || size.y <= 0) return r;
  float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  vec2 fitted = size;
  // A 200x100 rectangle with a square sprite has 2 > 1, so the width shrinks to 100 and the height
  // stays.
  if (size.x / size.y > spriteAspect)
    fitted.x = size.y * spriteAspect;
  else
    fitted.y = size.x / spriteAspect;
  // The pivot stays put: a left-pivoted icon keeps its left edge.
  vec2 pivot = rt->pivot();
  // The spare space is split by the pivot: with 100 spare and pivot 0.5 the left edge moves in by
  // 50, with pivot 0 not at all.
  vec2 min = r.min + (size - fitted) * pivot;
  return {min, min + fitted};
}

void Image::draw(UiDrawSink& sink, float alpha) {
  if (!rectTransform()) return;
  ScreenPlacement at;
  // Tested before an item is taken, so an element that cannot be seen leaves no stale quad in the
  // sink.
  if (!place(sink, drawnRect(), at)) return;
  UiDrawItem& item = sink.quad();
  UiQuad& q = item.quad;
  q.min = at.min;
  q.max = at.max;
  q.rotation = at.rotation;
  q.mapped = at.mapped;
  q.corners = at.corners;
  q.color = drawColor(alpha);
  q.texture = sprite;
  q.uv = {0, 0, 1, 1};
  // Written for simple images as well, since the reused item may carry the fill of an earlier
  // frame.
  q.fill = imageType == ImageType::Filled ? fillMethod : FillMethod::None;
  q.fillAmount = imageType == ImageType::Filled ? fillAmount() : 1;
  q.fillOrigin = fillOrigin;
  q.fillClockwise = fillClockwise;
}

bool Image::raycast(vec2 p) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  auto onPlane = rt->screenToLocal(p);
  if (!onPlane || !rt->rect().contains(*onPlane)) return false;
  vec2 local = *onPlane;
  if (alphaHitTestMinimumThreshold <= 0 || !sprite || sprite->rgba.empty()) return true;
  Rect drawn = drawnRect();
  if (!drawn.contains(local)) return false;  // the letterboxed margin of a kept aspect is empty
  vec2 size = drawn.size();
  // The lower bound on the size keeps a flat rectangle from dividing by zero.
  vec2 uv = (local - drawn.min) / glm::max(size, vec2(1e-6f));
  return sprite->alphaAt(uv.x, uv.y) >= alphaHitTestMinimumThreshold;
}

void Image::describe(Fields& f) {
  Graphic::describe(f);
  f("sprite", sprite);
  f("imageType", imageType);
  f("preserveAspect", preserveAspect);
  f("fillMethod", fillMethod);
  f("fillAmount", fillAmount_);
  f("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise);
  f("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
}

}  // namespace engine
