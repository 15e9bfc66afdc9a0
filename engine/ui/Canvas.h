#pragma once
// The root of a tree of UI elements. A screen-space canvas is an overlay drawn over the cameras;
// a world-space canvas is a rectangle placed in the world by its transform (a health bar over
// its unit) and drawn where its camera sees it, before every overlay. Overlays draw in ascending
// sortingOrder (equal orders in the order they woke), world-space canvases far to near; the
// topmost takes pointers first. A canvas below another canvas belongs to the outer one's
// drawing; switching any canvas off hides its whole tree.
//
// A canvas is laid out only while its object is active and it is switched on, and only when
// something that places its elements changed (anchors, sizes, the hierarchy, what is switched
// on, the screen). Colours, texts, fills and moves of the canvas itself need no layout.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class Selectable;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline constexpr const char* kScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
template <>
struct EnumNames<ScaleMode> {
  static constexpr const char* const* names = kScaleModeNames;
  static constexpr int count = 2;
};

// How ScaleWithScreenSize fits the reference resolution: blend the width and height fits by
// matchWidthOrHeight, or take the smaller fit (Expand: the whole reference layout stays on
// screen, so a 4:3 screen shrinks a 16:9 HUD instead of crowding it).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
inline constexpr const char* kScreenMatchModeNames[] = {"MatchWidthOrHeight", "Expand"};
template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr const char* const* names = kScreenMatchModeNames;
  static constexpr int count = 2;
};

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
inline constexpr const char* kRenderModeNames[] = {"ScreenSpaceOverlay", "WorldSpace"};
template <>
struct EnumNames<RenderMode> {
  static constexpr const char* const* names = kRenderModeNames;
  static constexpr int count = 2;
};

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Overlays: how element pixels map to screen pixels. ScaleWithScreenSize lays the canvas out
  // at referenceResolution and scales it to the screen, blending (in log space) between fitting
  // the width (match 0) and the height (match 1): a phone held in landscape keeps its HUD
  // proportions with match 1.
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // ConstantPixelSize
  vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  // World space: the camera that shows the canvas and turns screen points into its plane;
  // unset, the main camera.
  Ref<Camera> worldCamera;
  // World space: drawn turned toward the camera, whatever the transform's rotation, so a bar
  // over a unit reads the same from any side.
  bool faceCamera = false;

  // Screen pixels per element pixel for a screen of that size (overlays).
  float scaleFor(vec2 screenSize) const;
  // As of the last layout.
  float scale() const { return scale_; }
  // No canvas above it in the hierarchy.
  bool isRootCanvas() const;
  bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  // The camera of a world-space canvas, null when there is none.
  Camera* eventCamera() const;
  // Lays out every canvas that needs it now, for code that reads positions right after
  // changing anchors.
  static void forceUpdateCanvases();

  Canvas() = default;
  Canvas(const Canvas& o);

  void describe(Fields& f) override;
  void engineAwake() override;
  void engineActivate() override;
  void engineDeactivate() override;
  void engineDestroy() override;

 private:
  friend struct UiLayout;
  // What the last layout gathered, in drawing order; rebuilt when something changed.
  struct Drawn {
    Graphic* graphic;
    int group;  // index into groups, -1 for none
  };
  struct Group {
    CanvasGroup* group;
    int parent;  // index into groups, -1 for none
  };
  struct Layout {
    Layout() = default;
    Layout(const Layout&) {}  // a copy starts unlaid
    Layout& operator=(const Layout&) = delete;
    std::vector<Drawn> graphics;
    std::vector<Group> groups;
    std::vector<Selectable*> controls;
    bool dirty = true;
    vec2 screen{-1};
    float scale = -1;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    uint64_t placedVersion = 0;
  };
  Layout layout_;
  float scale_ = 1;
};

}  // namespace engine
