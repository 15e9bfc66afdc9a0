#pragma once
// The privacy-policy button's action: opens the configured link.
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/storage/Config.h"

class Privacy : public engine::Behaviour {
  ENGINE_COMPONENT(Privacy)

  static void operations(engine::Operations<Privacy>& ops) { ops("OpenURL", &Privacy::OpenURL); }
  void OpenURL() { engine::Application::openURL(engine::Config::text("privacyLink")); }
};
