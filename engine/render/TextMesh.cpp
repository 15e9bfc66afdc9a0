#include "engine/render/TextMesh.h"

namespace engine {

TextMesh::TextMesh() { setInlineShader(ShaderKind::Transparent); }

void TextMesh::describe(Fields& f) {
  f("text", text);
  f("characterSize", characterSize);
  f("fontSize", fontSize);
  f("color", color);
  f("anchor", anchor);
  f("billboard", billboard);
  f("bold", bold);
  f("font", font);
  describeRenderer(f);
}

}  // namespace engine
