#pragma once
// The UI pass: lays out the canvases that need it, hit-tests screen points and builds the
// renderer's draw lists. It joins the current world by itself when the first UI component
// wakes: pointer events are delivered in the frame's platform-events phase, and the draw lists
// are built in the render phase. Headless runs take the same path.
//
// A canvas is laid out before its next use (a hit test, a tap's aim, the drawing) after
// something that places its elements changed; in a frame in which nothing changed no canvas is
// laid out at all.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;

// Adds Canvas, CanvasGroup, Image, Text, Button, Slider and EventSystem to the component
// registry. (RectTransform comes from an object's "rect" block: makeRectTransform.)
void registerUiComponents();

namespace ui {

// The screen the canvases cover, in pixels. Without a source it is the size last set
// (1280 x 720 at first).
void setScreenSize(vec2 size);
void setScreenSizeSource(std::function<vec2()> source);
vec2 screenSize();

// Lays out every canvas that needs it now.
void layout();

// Running totals, for tests and benchmarks: canvases laid out, and the elements placed by
// those layouts.
struct LayoutStats {
  uint64_t canvases = 0;
  uint64_t elements = 0;
};
const LayoutStats& layoutStats();
// The object of the topmost graphic that takes pointers at a screen point (after a layout);
// null over empty space.
GameObject* raycast(vec2 screenPoint);
// Centre of a UI element on screen after a layout (scripted taps aim there); nullopt for an
// object without a RectTransform and for an element of a world-space canvas that its camera
// cannot show.
std::optional<vec2> screenCenter(const GameObject& obj);

// Rebuilds engine::uiDrawLists() from the canvases now: one list per visible root canvas, in
// drawing order (world-space canvases far to near, then overlays by ascending sortingOrder).
void buildDrawLists();
// Builds them unless already built this frame. The renderer calls this before drawing the UI,
// so the order of the render-phase systems does not matter.
void buildDrawListsForFrame();

namespace detail {
void install();
void addCanvas(Canvas& c);
void removeCanvas(Canvas& c);
// Something that places elements changed at t: every canvas on the way up is laid out again
// before its next use.
void markDirty(const Transform& t);
}  // namespace detail

}  // namespace ui
}  // namespace engine
