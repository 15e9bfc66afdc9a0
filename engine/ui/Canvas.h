#pragma once
// A screen-space overlay: the root of a tree of UI elements drawn over the cameras. Canvases
// draw in ascending sortingOrder (equal orders in the order they woke); the topmost takes
// pointers first. A canvas below another canvas belongs to the outer one's drawing; switching
// any canvas off hides its whole tree.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline constexpr const char* kScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
template <>
struct EnumNames<ScaleMode> {
  static constexpr const char* const* names = kScaleModeNames;
  static constexpr int count = 2;
};

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
  int sortingOrder = 0;
  // How element pixels map to screen pixels. ScaleWithScreenSize lays the canvas out at
  // referenceResolution and scales it to the screen, blending (in log space) between fitting
  // the width (match 0) and the height (match 1): a phone held in landscape keeps its HUD
  // proportions with match 1.
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // ConstantPixelSize
  vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // Screen pixels per element pixel for a screen of that size.
  float scaleFor(vec2 screenSize) const;
  // As of the last layout.
  float scale() const { return scale_; }
  // No canvas above it in the hierarchy.
  bool isRootCanvas() const;
  // Lays out every canvas now, for code that reads positions right after changing anchors.
  static void forceUpdateCanvases();

  void describe(Fields& f) override;
  void engineAwake() override;
  void engineDestroy() override;

 private:
  friend struct UiLayout;
  float scale_ = 1;
};

}  // namespace engine
