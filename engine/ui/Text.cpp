/*
 * Turns a label into one text item of the draw sink, with its rectangle and font size already
 * scaled to the screen.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

void Text::draw(UiDrawSink& sink, float alpha) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  ScreenPlacement at;
  if (!place(sink, rt->rect(), at)) return;
  UiDrawItem& item = sink.text();
  UiText& t = item.text;
  t.min = at.min;
  t.max = at.max;
  t.text = text;  // reuses the item's buffer
  if (!font) font = Font::defaultFont();
  t.font = font;
  // A fontSize of 14 at scale 1.5 gives 21; the floor of 1 keeps a tiny scale from rounding the
  // size to 0.
  t.size = std::max(1, static_cast<int>(std::lround(fontSize * at.scale)));
  t.color = drawColor(alpha);
  t.alignment = alignment;
  t.bold = bold;
}

void Text::describe(Fields& f) {
  Graphic::describe(f);
  f("text", text);
  f("font", font);
  f("fontSize", fontSize);
  f("alignment", alignment);
  f("bold", bold);
}

}  // namespace engine
