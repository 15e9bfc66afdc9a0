#pragma once
// Keeps the world rotation the main camera had at its first frame, whatever its parent does,
// so a label over a turning unit stays readable.
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

class UIDirectionControl : public engine::Behaviour {
  ENGINE_COMPONENT(UIDirectionControl)

  bool m_UseRelativeRotation = true;
  engine::quat m_RelativeRotation{1, 0, 0, 0};

  void describe(engine::Fields& f) override {
    f("m_UseRelativeRotation", m_UseRelativeRotation);
    f("m_RelativeRotation", m_RelativeRotation);
  }
  void start() override {
    if (engine::Camera* cam = engine::Camera::main())
      m_RelativeRotation = cam->transform().rotation();
  }
  void update() override {
    if (m_UseRelativeRotation) transform().setRotation(m_RelativeRotation);
  }
};
