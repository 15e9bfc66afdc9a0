#pragma once
// Base of the controls (buttons, sliders): interactable or not, selectable, and tinting a
// target graphic by state. The tint multiplies the graphic's own colour, so code that colours
// the graphic (a health bar's fill) and the tint never overwrite each other.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class Transition { None, ColorTint };
inline constexpr const char* kTransitionNames[] = {"None", "ColorTint"};
template <>
struct EnumNames<Transition> {
  static constexpr const char* const* names = kTransitionNames;
  static constexpr int count = 2;
};

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;
  void describe(Fields& f) {
    f("normalColor", normalColor);
    f("highlightedColor", highlightedColor);
    f("pressedColor", pressedColor);
    f("selectedColor", selectedColor);
    f("disabledColor", disabledColor);
    f("colorMultiplier", colorMultiplier);
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& o)
      : Component(o),
        interactable(o.interactable),
        transition(o.transition),
        colors(o.colors),
        targetGraphic(o.targetGraphic) {}

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic tinted by state; when unset, the first graphic on this object.
  Ref<Graphic> targetGraphic;

  // Interactable, and no canvas group above it forbids interaction.
  bool isInteractable() const;
  SelectionState currentState() const;
  // Makes this the event system's selection.
  void select();

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onSelect(BaseEventData& e) override;
  void onDeselect(BaseEventData& e) override;

  void describe(Fields& f) override;
  void engineAwake() override;
  void engineActivate() override;
  void engineDeactivate() override;
  // Engine side (the UI pass, before drawing): brings the visuals up to date with the state.
  virtual void refresh();

 protected:
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
};

}  // namespace engine
