#pragma once
// A coloured or textured rectangle, optionally drawn only in part (bars, timers, dials).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
inline constexpr const char* kImageTypeNames[] = {"Simple", "Filled"};
template <>
struct EnumNames<ImageType> {
  static constexpr const char* const* names = kImageTypeNames;
  static constexpr int count = 2;
};
inline constexpr const char* kFillMethodNames[] = {"None", "Horizontal", "Vertical", "Radial360"};
template <>
struct EnumNames<FillMethod> {
  static constexpr const char* const* names = kFillMethodNames;
  static constexpr int count = 4;
};

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
  std::shared_ptr<Texture> sprite;  // null: plain colour
  // (Not "type": scene files use that key for the component type.)
  ImageType imageType = ImageType::Simple;
  // Shrinks the drawn rectangle to the sprite's proportions, placed by the pivot.
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;  // for Filled
  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Pointers hit only where the sprite's alpha is at least this (0: the whole rectangle).
  float alphaHitTestMinimumThreshold = 0;

  // Kept in [0, 1].
  float fillAmount() const;
  void setFillAmount(float amount);

  void draw(UiDrawSink& sink, float alpha) override;
  bool raycast(vec2 screenPoint) const override;
  void describe(Fields& f) override;

 private:
  // The part of the element's rectangle the sprite covers.
  Rect drawnRect() const;
  float fillAmount_ = 1;
};

}  // namespace engine
