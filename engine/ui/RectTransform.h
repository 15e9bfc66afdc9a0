#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle (or the
// canvas), in the canvas's pixels: screen pixels with the origin at the bottom-left for
// overlays, a rectangle in the world for world-space canvases. The layout pass writes the
// element's local position from its anchored position, so Transform reads (position(), world
// y) see where the element is drawn; a move through the Transform API (translate, setPosition)
// is carried into the anchored position at the next layout.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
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

  // What places the element. Each setter marks its canvas for a new layout, so a canvas in
  // which nothing changed is not laid out again.
  // Fractions of the parent rectangle; equal anchors pin a point, different ones stretch.
  vec2 anchorMin() const { return anchorMin_; }
  vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(vec2 v);
  void setAnchorMax(vec2 v);
  void setAnchors(vec2 min, vec2 max);
  // The element's own point (fractions of its rectangle) that sits at the anchored position.
  vec2 pivot() const { return pivot_; }
  void setPivot(vec2 v);
  // Size beyond what the anchors span, in the parent's pixels. For the root of a world-space
  // canvas, the canvas's own size in its pixels.
  vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(vec2 v);

  // Offset of the pivot from the anchor reference point, in the parent's pixels, moves through
  // the Transform API included. Setting it moves the local position at once.
  vec2 anchoredPosition() const;
  void setAnchoredPosition(vec2 p);

  // The rectangle in local coordinates (pivot at the origin), as of the last layout.
  const Rect& rect() const { return rect_; }
  // The rectangle's bounds on screen, in screen pixels, as of the last layout. Under a
  // world-space canvas, where its camera shows it; empty when the element is behind it.
  Rect screenRect() const;
  // A screen point in this element's local coordinates (pivot at the origin); under a
  // world-space canvas, where the camera's ray through the point meets the element's plane.
  // Nullopt when it meets no point of the plane.
  std::optional<vec2> screenToLocal(vec2 screen) const;
  bool containsScreenPoint(vec2 screen) const;

  void describe(Fields& f) override;
  void engineActivate() override;
  void engineDeactivate() override;

  // Engine side (the UI layout pass): places this element in its parent's local rectangle.
  void layoutIn(const Rect& parentRect);
  // Engine side: makes this the root of a canvas covering size pixels, drawn at scale.
  void layoutAsRoot(vec2 screenSize, float scale);
  // Engine side: the root of a world-space canvas, its rectangle set by its own size and pivot.
  void layoutAsWorldRoot();

 protected:
  void onHierarchyChanged(Transform* formerParent) override;

 private:
  friend std::unique_ptr<Transform> makeRectTransform(const nlohmann::json& rect,
                                                      std::string& error);
  void changed();
  vec2 anchorMin_{0.5f, 0.5f};
  vec2 anchorMax_{0.5f, 0.5f};
  vec2 pivot_{0.5f, 0.5f};
  vec2 sizeDelta_{100, 100};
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
