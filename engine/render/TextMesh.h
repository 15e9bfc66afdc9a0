#pragma once
// Text placed in the world (score popups). One line is characterSize world units tall at scale
// 1; fontSize is the glyph resolution. Billboarded text turns to face the camera.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDraw.h"

namespace engine {

class TextMesh : public Renderer {
  ENGINE_COMPONENT(TextMesh)
  TextMesh();
  TextMesh(const TextMesh& o) = default;

  std::string text;
  float characterSize = 1;
  int fontSize = 48;
  Color color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool billboard = true;
  bool bold = false;
  std::string font;  // TrueType file; empty for the default font

  Kind renderKind() const override { return Kind::Text; }
  void describe(Fields& f) override;
};

}  // namespace engine
