#pragma once
// Base of everything a canvas draws and hit-tests: a coloured rectangle of a RectTransform.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where a graphic writes its drawing: the items of one canvas, reused frame after frame so
// that steady drawing allocates nothing.
class UiDrawSink {
 public:
  UiDrawSink(std::vector<UiDrawItem>& items, const ui::detail::CanvasSpace& space)
      : items_(items), space_(space) {}
  UiDrawItem& quad();
  UiDrawItem& text();
  // Drops the items of earlier frames that were not written this time.
  void finish() { items_.resize(used_); }
  // How the canvas being drawn reaches the screen.
  const ui::detail::CanvasSpace& space() const { return space_; }

 private:
  UiDrawItem& next();
  std::vector<UiDrawItem>& items_;
  const ui::detail::CanvasSpace& space_;
  size_t used_ = 0;
};

// Where a local rectangle of an element shows on screen.
struct ScreenPlacement {
  vec2 min{0}, max{0};  // bounds, or the unrotated box of an overlay element
  float rotation = 0;   // degrees about the box's centre (overlays)
  float scale = 1;      // screen pixels per element pixel, vertically
  bool mapped = false;  // world space: corners hold the exact shape
  std::array<vec2, 4> corners{};
};

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget) {}

  Color color = Color::white();
  // Whether pointers stop at this graphic. A hit graphic hides everything under it, whether or
  // not anything on its object handles the pointer.
  bool raycastTarget = true;

  // The element's rectangle; null on an object with a plain Transform (never drawn).
  RectTransform* rectTransform() const;

  // Multiplies color when drawn: the colour tint of a button or slider whose target this is.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  // Engine side (the UI pass): draw with the subtree's alpha, and hit-test a screen point.
  virtual void draw(UiDrawSink& sink, float alpha) = 0;
  virtual bool raycast(vec2 screenPoint) const;

  void describe(Fields& f) override;

 protected:
  // The colour to draw with: color, tint and the subtree's alpha.
  Color drawColor(float alpha) const;
  // Where a local rectangle of this element shows on screen; false when it cannot be seen
  // (behind a world-space canvas's camera).
  bool place(const UiDrawSink& sink, const Rect& local, ScreenPlacement& out) const;
  // Engine side: what this graphic gathers into draws changes with its being switched on.
  void engineActivate() override;
  void engineDeactivate() override;

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
