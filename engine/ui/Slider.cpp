/*
 * Maps a value between two limits to the anchors of a fill and a handle, and maps pointer
 * positions back to a value. Dragging goes from dragTo through setNormalizedValue and setValue to
 * set, which stores, refreshes the visuals and then notifies. Changes of limits take a separate
 * path through changedLimits.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::limited(float v) const {
  // The limits may be given in either order: minimum 10 and maximum 0 still clamp to 0 through 10.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  // In the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  if (wholeNumbers_) v = std::nearbyint(v);
  return v;
}

// Read through the limits: scene data and scripted play write the stored value directly.
float Slider::value() const { return limited(value_); }

void Slider::set(float v, bool notify) {
  float before = value();
  value_ = limited(v);
  if (value_ == before) return;
  // Refreshed before notifying, so listeners find the parts already in place.
  refresh();
  if (notify) onValueChanged.invoke(value_);
}

// Callers read before ahead of changing a limit, because value() applies the current limits. With
// value 80, lowering the maximum from 100 to 50 stores 50 and notifies.
void Slider::changedLimits(float before) {
  value_ = limited(value_);
  // Needed even when the value stays: 50 moves from halfway to a quarter when the maximum goes
  // from 100 to 200.
  refresh();
  if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
  if (v == minValue_) return;
  float before = value();
  minValue_ = v;
  changedLimits(before);
}

void Slider::setMaxValue(float v) {
  if (v == maxValue_) return;
  float before = value();
  maxValue_ = v;
  changedLimits(before);
}

void Slider::setWholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  float before = value();
  wholeNumbers_ = on;
  changedLimits(before);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
  setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

// The result indexes a vec2: 0 is x, 1 is y.
int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                                : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// The parent of the handle, or of the fill when there is no handle. Drags are measured along its
// rectangle; with neither part set they do nothing.
RectTransform* Slider::track() const {
  RectTransform* part = handleRect.get() ? handleRect.get() : fillRect.get();
  return part ? dynamic_cast<RectTransform*>(part->parent()) : nullptr;
}

void Slider::refresh() {
  Selectable::refresh();
  float n = normalizedValue();
  // Anchors count from the left or bottom, so a reversed slider at 0.3 has its edge at 0.7 and its
  // fill spans 0.7 to 1.
  float at = reversed() ? 1 - n : n;
  int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    vec2 min(0), max(1);
    if (reversed())
      min[a] = at;
    else
      max[a] = at;
    fill->setAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    vec2 min(0), max(1);
    // Equal anchors pin the handle to a point along the axis, while 0 and 1 stretch it across the
    // other. The setters ignore unchanged anchors, so a resting slider causes no layout.
    min[a] = max[a] = at;
    handle->setAnchors(min, max);
  }
}

bool Slider::mayDrag(const PointerEventData&) const {
  return isActiveAndEnabled() && isInteractable();
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (!mayDrag(e)) return;
  // The value follows the finger from its first move, not only past the drag threshold.
  e.useDragThreshold = false;
  handleGrabOffset_ = vec2(0);
  RectTransform* handle = handleRect.get();
  if (handle && handle->containsScreenPoint(e.position)) {
    // Grabbing the handle off-centre must not make it jump under the finger.
    handleGrabOffset_ = *handle->screenToLocal(e.position) - handle->rect().center();
  } else {
    dragTo(e);
  }
}

void Slider::onDrag(PointerEventData& e) {
  // Checked on each move, as the control can be disabled in the middle of a drag.
  if (mayDrag(e)) dragTo(e);
}

void Slider::dragTo(const PointerEventData& e) {
  RectTransform* t = track();
  if (!t) return;
  int a = axis();
  float length = t->rect().size()[a];
  if (length <= 0) return;
  auto onTrack = t->screenToLocal(e.position);
  if (!onTrack) return;
  // On a track 200 long, a finger 110 from the start that grabbed the handle 10 past its centre
  // gives 100, so n is 0.5.
  vec2 local = *onTrack - t->rect().min - handleGrabOffset_;
  float n = std::clamp(local[a] / length, 0.0f, 1.0f);
  setNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::describe(Fields& f) {
  Selectable::describe(f);
  f("direction", direction);
  f("fillRect", fillRect);
  f("handleRect", handleRect);
  f("minValue", minValue_);
  f("maxValue", maxValue_);
  f("wholeNumbers", wholeNumbers_);
  f("value", value_);
  f("onValueChanged", onValueChanged.actions);
}

}  // namespace engine
