/*
 * Turns anchors, pivot, size and anchored position into a local rectangle and a local position,
 * and converts between screen points and that rectangle. Setters mark the canvas dirty and the
 * layout pass later calls one of the layout methods. anchoredPosition_ and laidOutPosition_ work
 * as a pair: the second records the local position that the first corresponds to, so any gap
 * between it and the current local position is a move not yet folded in.
 */
#include "engine/ui/RectTransform.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_),
      anchoredPosition_(o.anchoredPosition_),
      rect_(o.rect_),
      laidOutPosition_(o.laidOutPosition_) {}

void RectTransform::describe(Fields& f) {
  f("anchorMin", anchorMin_);
  f("anchorMax", anchorMax_);
  f("pivot", pivot_);
  f("anchoredPosition", anchoredPosition_);
  f("sizeDelta", sizeDelta_);
}

void RectTransform::changed() { ui::detail::markDirty(*this); }

void RectTransform::setAnchorMin(vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  changed();
}

void RectTransform::setAnchorMax(vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  changed();
}

// Each setter compares for itself, so repeating the same anchors marks nothing dirty.
void RectTransform::setAnchors(vec2 min, vec2 max) {
  setAnchorMin(min);
  setAnchorMax(max);
}

void RectTransform::setPivot(vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  changed();
}

void RectTransform::setSizeDelta(vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  changed();
}

vec2 RectTransform::anchoredPosition() const {
  // With 10 stored and a layout at x 60, a translate to x 65 reads back as 15.
  return anchoredPosition_ + (vec2(localPosition()) - laidOutPosition_);
}

void RectTransform::setAnchoredPosition(vec2 p) {
  // Pending Transform moves are folded in first, so delta is measured from where the element is
  // now. Skipping this would count such a move twice.
  anchoredPosition_ = anchoredPosition();
  laidOutPosition_ = vec2(localPosition());
  vec2 delta = p - anchoredPosition_;
  anchoredPosition_ = p;
  if (delta == vec2(0)) return;
  vec3 local = localPosition();
  setLocalPosition(vec3(vec2(local) + delta, local.z));
  // Moved now, as a layout would place it, so nothing needs laying out again: a panel that
  // slides every frame costs no layout.
  laidOutPosition_ += delta;
}

void RectTransform::engineActivate() { changed(); }
void RectTransform::engineDeactivate() { changed(); }

void RectTransform::onHierarchyChanged(Transform* formerParent) {
  // The canvas left behind has lost an element and needs a new layout as much as the one joined.
  if (formerParent) ui::detail::markDirty(*formerParent);
  changed();
}

Rect RectTransform::screenRect() const {
  auto space = ui::detail::elementSpace(*this);
  if (!space) return {};
  auto corners = ui::detail::cornersOnScreen(*space, rect_.min, rect_.max);
  if (!corners) return {};
  // Starts inverted so that the first corner sets both bounds. All four corners are needed, as
  // rotation or perspective can make any of them the extreme.
  vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const vec2& c : *corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo, hi};
}

std::optional<vec2> RectTransform::screenToLocal(vec2 screen) const {
  auto space = ui::detail::elementSpace(*this);
  if (!space) return std::nullopt;
  return ui::detail::toLocal(*space, screen);
}

bool RectTransform::containsScreenPoint(vec2 screen) const {
  auto local = screenToLocal(screen);
  return local && rect_.contains(*local);
}

// Reads the parent's rectangle as given, so the parent has to be laid out before its children.
void RectTransform::layoutIn(const Rect& parent) {
  vec3 local = localPosition();
  // A move made through the Transform API since the last layout shifts the anchored position.
  anchoredPosition_ += vec2(local) - laidOutPosition_;
  vec2 parentSize = parent.size();
  // In a parent 400 wide starting at 0, anchors 0.25 and 0.75 with pivot 0.5 put the reference at
  // 200. A sizeDelta of -20 makes the width 200 - 20 = 180, and rect_ runs from -90 to 90.
  vec2 reference = parent.min + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  rect_ = {-pivot_ * size, (vec2(1) - pivot_) * size};
  vec2 placed = reference + anchoredPosition_;
  if (placed != vec2(local)) setLocalPosition(vec3(placed, local.z));
  // Recorded after the write; otherwise the next layout would take this placement for a move by
  // the user and add it again.
  laidOutPosition_ = placed;
}

// Overwrites the root's anchors, pivot and size. A 1920x1080 screen at scale 2 gives a 960x540
// rectangle around the origin, while the anchored position is the screen's centre, (960, 540). The
// scale must not be zero.
void RectTransform::layoutAsRoot(vec2 screenSize, float scale) {
  anchorMin_ = anchorMax_ = vec2(0);
  pivot_ = vec2(0.5f);
  sizeDelta_ = screenSize / scale;
  anchoredPosition_ = screenSize * 0.5f;
  rect_ = {-sizeDelta_ * 0.5f, sizeDelta_ * 0.5f};
  laidOutPosition_ = vec2(localPosition());
}

// The position is left as it stands and only recorded. Pivot 0 with a width of 800 gives a
// rectangle from 0 to 800.
void RectTransform::layoutAsWorldRoot() {
  rect_ = {-pivot_ * sizeDelta_, (vec2(1) - pivot_) * sizeDelta_};
  laidOutPosition_ = vec2(localPosition());
}

namespace {
bool readVec2(const nlohmann::json& v, vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}
}  // namespace

std::unique_ptr<Transform> makeRectTransform(const nlohmann::json& rect, std::string& error) {
  if (!rect.is_object()) {
    error = "rect: expected an object";
    return nullptr;
  }
  auto t = std::make_unique<RectTransform>();
  // Kept apart from the fields because setAnchoredPosition compares with the old value to find how
  // far to move; writing the field directly would leave no difference to apply.
  vec2 anchored{0};
  for (auto it = rect.begin(); it != rect.end(); ++it) {
    vec2* target = nullptr;
    if (it.key() == "anchorMin")
      target = &t->anchorMin_;
    else if (it.key() == "anchorMax")
      target = &t->anchorMax_;
    else if (it.key() == "pivot")
      target = &t->pivot_;
    else if (it.key() == "sizeDelta")
      target = &t->sizeDelta_;
    else if (it.key() == "anchoredPosition")
      target = &anchored;
    if (!target) {
      error = "rect." + it.key() + ": unknown key";
      return nullptr;
    }
    if (!readVec2(it.value(), *target)) {
      error = "rect." + it.key() + ": expected [x, y]";
      return nullptr;
    }
  }
  t->setAnchoredPosition(anchored);
  return t;
}

}  // namespace engine
