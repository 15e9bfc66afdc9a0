#pragma once
// The helicopter choice opens on the page of the current helicopter: when enabled, it shows
// that page among its children and hides the others (the first page when none matches).
#include "engine/core/World.h"

class ChosenHeliPage : public engine::Behaviour {
  ENGINE_COMPONENT(ChosenHeliPage)

  void onEnable() override;
};
