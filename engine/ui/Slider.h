#pragma once
// A value between minValue and maxValue, shown by a fill rectangle and a handle, changed by
// dragging along the track or from code. onValueChanged runs only when the value really
// changes.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr const char* kSliderDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                        "TopToBottom"};
template <>
struct EnumNames<SliderDirection> {
  static constexpr const char* const* names = kSliderDirectionNames;
  static constexpr int count = 4;
};

class Slider : public Selectable, public IDragHandler {
  ENGINE_COMPONENT(Slider)
  SliderDirection direction = SliderDirection::LeftToRight;
  // Stretched from the track's start to the value; its parent is the track for drags when no
  // handle is set.
  Ref<RectTransform> fillRect;
  // Placed at the value; its parent is the track for drags.
  Ref<RectTransform> handleRect;
  // Actions with empty args receive the new value.
  UiFloatEvent onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Each re-applies the value's limits, which may change it (and raise onValueChanged).
  void setMinValue(float v);
  void setMaxValue(float v);
  void setWholeNumbers(bool on);

  float value() const;
  // Clamped to [minValue, maxValue] and, with wholeNumbers, rounded to the nearest whole
  // number (halves to even).
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The value's position between minValue and maxValue, 0 to 1.
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void onPointerDown(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void refresh() override;
  void describe(Fields& f) override;

 private:
  float limited(float v) const;
  void set(float v, bool notify);
  void changedLimits(float valueBefore);
  bool mayDrag(const PointerEventData& e) const;
  void dragTo(const PointerEventData& e);
  RectTransform* track() const;
  int axis() const;
  bool reversed() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  vec2 handleGrabOffset_{0};
};

}  // namespace engine
