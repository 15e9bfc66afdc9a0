#include "game/player/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EventData.h"

namespace {
void show(const engine::Ref<engine::GameObject>& arrow, bool on) {
  if (arrow) arrow->setActive(on);
}
}  // namespace

void Joystick::describe(engine::Fields& f) {
  f("arrowL", arrowL);
  f("arrowR", arrowR);
  f("arrowU", arrowU);
  f("arrowD", arrowD);
  f("MovementRange", MovementRange);
  f("axesToUse", axesToUse);
  f("horizontalAxisName", horizontalAxisName);
  f("verticalAxisName", verticalAxisName);
  f("m_StartPos", m_StartPos);
  f("m_UseX", m_UseX);
  f("m_UseY", m_UseY);
  f("m_HorizontalVirtualAxis", m_HorizontalVirtualAxis);
  f("m_VerticalVirtualAxis", m_VerticalVirtualAxis);
}

void Joystick::operations(engine::Operations<Joystick>& ops) { ops("Reset", &Joystick::Reset); }

void Joystick::awake() { i = this; }

void Joystick::start() {
  CreateVirtualAxes();
  m_StartPos = transform().position();
  HideArrows();
}

void Joystick::onDisable() { RemoveVirtualAxes(); }

void Joystick::Reset() {
  RemoveVirtualAxes();
  CreateVirtualAxes();
  transform().setPosition(m_StartPos);
  HideArrows();
}

void Joystick::CreateVirtualAxes() {
  m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  if (m_UseX) {
    m_HorizontalVirtualAxis = JoystickAxis(horizontalAxisName);
    engine::VirtualAxisRegistry::registerAxis(m_HorizontalVirtualAxis);
  }
  if (m_UseY) {
    m_VerticalVirtualAxis = JoystickAxis(verticalAxisName);
    engine::VirtualAxisRegistry::registerAxis(m_VerticalVirtualAxis);
  }
}

void Joystick::RemoveVirtualAxes() {
  if (m_UseX) engine::VirtualAxisRegistry::unregisterAxis(horizontalAxisName);
  if (m_UseY) engine::VirtualAxisRegistry::unregisterAxis(verticalAxisName);
}

void Joystick::onPointerDown(engine::PointerEventData& e) {
  // The knob follows from the first pixel of movement, not after the drag threshold.
  e.useDragThreshold = false;
}

void Joystick::onDrag(engine::PointerEventData& e) { OnDrag(e.position); }

void Joystick::onPointerUp(engine::PointerEventData&) { OnPointerUp(); }

void Joystick::OnDrag(engine::vec2 pointer) {
  engine::vec2 offset{0};
  const float range = static_cast<float>(MovementRange);
  if (m_UseX) {
    // Whole pixels, cut toward zero: a finger less than a pixel off the rest position leaves
    // the axis at exactly 0, which the flight controller tests for.
    offset.x = std::clamp(std::trunc(pointer.x - m_StartPos.x), -range, range);
    if (offset.x < 0) {
      show(arrowL, true);
      show(arrowR, false);
    } else if (offset.x > 0) {
      show(arrowL, false);
      show(arrowR, true);
    }
  }
  if (m_UseY) {
    offset.y = std::clamp(std::trunc(pointer.y - m_StartPos.y), -range, range);
    if (offset.y > 0) {
      show(arrowU, true);
      show(arrowD, false);
    } else if (offset.y < 0) {
      show(arrowU, false);
      show(arrowD, true);
    }
  }
  transform().setPosition(m_StartPos + engine::vec3(offset, 0));
  UpdateVirtualAxes(offset);
}

void Joystick::OnPointerUp() {
  transform().setPosition(m_StartPos);
  UpdateVirtualAxes({0, 0});
  HideArrows();
}

void Joystick::UpdateVirtualAxes(engine::vec2 offset) {
  // From the whole-pixel offset rather than the knob's position read back through the
  // hierarchy, so a value is exactly offset / range with no rounding from the transforms.
  const float range = static_cast<float>(MovementRange);
  if (m_UseX) m_HorizontalVirtualAxis.update(offset.x / range);
  if (m_UseY) m_VerticalVirtualAxis.update(offset.y / range);
}

void Joystick::HideArrows() {
  show(arrowL, false);
  show(arrowR, false);
  show(arrowU, false);
  show(arrowD, false);
}
