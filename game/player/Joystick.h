#pragma once
// The HUD's touch joystick. It sits on the knob: the knob follows the finger within a square
// of +-MovementRange pixels around its rest position, four arrows show the direction, and two
// virtual axes carry the deflection in whole multiples of 1/MovementRange.
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/EventHandlers.h"

enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

inline constexpr const char* kAxisOptionNames[] = {"Both", "OnlyHorizontal", "OnlyVertical"};
template <>
struct engine::EnumNames<AxisOption> {
  static constexpr const char* const* names = kAxisOptionNames;
  static constexpr int count = 3;
};

// The joystick's own axis object: the registry's axis with its name and value open to scene
// inspection and scripted play.
struct JoystickAxis : engine::VirtualAxis {
  using engine::VirtualAxis::VirtualAxis;
  void describe(engine::Fields& f) {
    f("name", name);
    f("value", value);
  }
};

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
  ENGINE_COMPONENT(Joystick)

  // The scene's joystick; set when created, never cleared.
  static inline engine::Ref<Joystick> i;

  engine::Ref<engine::GameObject> arrowL;
  engine::Ref<engine::GameObject> arrowR;
  engine::Ref<engine::GameObject> arrowU;
  engine::Ref<engine::GameObject> arrowD;
  int MovementRange = 64;
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Hor";
  std::string verticalAxisName = "Ver";
  engine::vec3 m_StartPos{0};
  bool m_UseX = false;
  bool m_UseY = false;
  // Readers take the values from here every frame and keep no copy: the axes are replaced
  // whenever they are created anew.
  JoystickAxis m_HorizontalVirtualAxis;
  JoystickAxis m_VerticalVirtualAxis;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<Joystick>& ops);

  void awake() override;
  void start() override;
  void onDisable() override;

  // Fresh axes at 0, knob back at rest, arrows hidden.
  void Reset();

  void onPointerDown(engine::PointerEventData& e) override;
  void onDrag(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;

  // The drag step for a pointer at a screen position (what onDrag does with the event).
  void OnDrag(engine::vec2 pointer);
  // The release step (what onPointerUp does).
  void OnPointerUp();

 private:
  void CreateVirtualAxes();
  void RemoveVirtualAxes();
  void UpdateVirtualAxes(engine::vec2 offset);
  void HideArrows();
};

inline engine::ResetOnTest resetJoystickStatics([] { Joystick::i.reset(); });
