#pragma once
// A label drawn with a TrueType font inside the element's rectangle.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

inline constexpr const char* kTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};
template <>
struct EnumNames<TextAnchor> {
  static constexpr const char* const* names = kTextAnchorNames;
  static constexpr int count = 9;
};

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
  Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

  std::string text;
  std::shared_ptr<Font> font;  // null: the default font (DejaVu Sans)
  int fontSize = 14;           // element pixels; the canvas scale applies
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;

  void draw(UiDrawSink& sink, float alpha) override;
  void describe(Fields& f) override;
};

}  // namespace engine
