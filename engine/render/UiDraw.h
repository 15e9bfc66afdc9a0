#pragma once
// What the UI hands the renderer each frame: quads and texts in screen pixels (origin
// bottom-left), in drawing order, per canvas. The UI fills it; the renderer draws it over the
// cameras; headless, tests read it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct UiQuad {
  vec2 min{0}, max{0};
  Color color;
  std::shared_ptr<Texture> texture;  // null: plain colour
  vec4 uv{0, 0, 1, 1};               // u0, v0, u1, v1
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom,
                       // 1 right, 2 top, 3 left
  bool fillClockwise = true;
  // Rotation about the quad's centre, degrees (joystick arrows, spinners).
  float rotation = 0;
  // A quad of a world-space canvas as its camera shows it: the screen points of its corners
  // (bottom-left, bottom-right, top-right, top-left) replace min, max and rotation, which then
  // only bound it.
  bool mapped = false;
  std::array<vec2, 4> corners{};
};

struct UiText {
  vec2 min{0}, max{0};
  std::string text;
  std::shared_ptr<Font> font;
  int size = 24;
  Color color;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
};

struct UiDrawItem {
  enum Kind { Quad, Text } kind = Quad;
  UiQuad quad;
  UiText text;
};

struct UiDrawList {
  int sortingOrder = 0;
  // World-space canvases draw before every overlay, far to near by their distance from the
  // camera.
  bool worldSpace = false;
  float distance = 0;
  std::vector<UiDrawItem> items;
};

// Whether list a draws before list b.
inline bool drawsBefore(const UiDrawList& a, const UiDrawList& b) {
  if (a.worldSpace != b.worldSpace) return a.worldSpace;
  if (a.worldSpace) return a.distance > b.distance;
  return a.sortingOrder < b.sortingOrder;
}

// The frame's UI, rebuilt by the UI system before rendering.
std::vector<UiDrawList>& uiDrawLists();

}  // namespace engine
