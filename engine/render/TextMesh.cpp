#include "engine/render/TextMesh.h"

namespace engine {

TextMesh::TextMesh() { setInlineShader(ShaderKind::Transparent); }

void TextMesh::describe(Fields& f) {
  f("text", text);
  f("characterSize", characterSize);
  f("fontSize", fontSize);
  f("color", color);
  // By name, with its own list: the UI's text binds the same enum and owns its EnumNames.
  static constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
  int a = static_cast<int>(anchor);
  f.enumeration("anchor", a, kAnchorNames, 9);
  anchor = static_cast<TextAnchor>(a);
  f("billboard", billboard);
  f("bold", bold);
  f("font", font);
  describeRenderer(f);
}

}  // namespace engine
