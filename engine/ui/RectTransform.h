#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle (or the
// canvas), in screen pixels with the origin at the bottom-left. The layout pass writes the
// element's local position from its anchored position, so Transform reads (position(), world
// y) see where the element is drawn; a move through the Transform API (translate, setPosition)
// is carried into the anchored position at the next layout.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Transform.h"

namespace engine {

struct Rect {
  vec2 min{0}, max{0};
  vec2 size() const { return max - min; }
  vec2 center() const { return (min + max) * 0.5f; }
  bool contains(vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform)
  RectTransform() = default;
  RectTransform(const RectTransform& o);
  ~RectTransform() override = default;

  // Fractions of the parent rectangle; equal anchors pin a point, different ones stretch.
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  // The element's own point (fractions of its rectangle) that sits at the anchored position.
  vec2 pivot{0.5f, 0.5f};
  // Size beyond what the anchors span, in the parent's pixels.
  vec2 sizeDelta{100, 100};

  // Offset of the pivot from the anchor reference point, in the parent's pixels. Setting it
  // moves the local position at once.
  vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(vec2 p);

  // The rectangle in local coordinates (pivot at the origin), as of the last layout.
  const Rect& rect() const { return rect_; }
  // The rectangle's bounds on screen, in screen pixels, as of the last layout.
  Rect screenRect() const;
  // A screen point in this element's local coordinates (pivot at the origin).
  vec2 screenToLocal(vec2 screen) const;
  bool containsScreenPoint(vec2 screen) const { return rect_.contains(screenToLocal(screen)); }

  void describe(Fields& f) override;

  // Engine side (the UI layout pass): places this element in its parent's local rectangle.
  void layoutIn(const Rect& parentRect);
  // Engine side: makes this the root of a canvas covering size pixels, drawn at scale.
  void layoutAsRoot(vec2 screenSize, float scale);

 private:
  vec2 anchoredPosition_{0};
  Rect rect_{};
  // The local position the last layout wrote; a difference found later is a move made
  // through the Transform API.
  vec2 laidOutPosition_{0};
};

// The scene loader's hook for an object's "rect" block: anchorMin, anchorMax, pivot,
// anchoredPosition, sizeDelta, each [x, y]. Null with error set (naming the key) on an unknown
// key or a value of the wrong kind.
std::unique_ptr<Transform> makeRectTransform(const nlohmann::json& rect, std::string& error);

}  // namespace engine
