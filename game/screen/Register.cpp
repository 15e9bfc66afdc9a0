/*
 * Adds the screen components to the engine's registry by type, then publishes the shared state of
 * AspectUtilityEnhanced under its class name: four statics as fields, and the viewport's size and
 * offset as computed values.
 */
#include "game/screen/Register.h"

#include "engine/core/Component.h"
#include "engine/scene/StaticFields.h"
#include "game/screen/AspectUtilityEnhanced.h"
#include "game/screen/CameraCrop.h"
#include "game/screen/FramerateOverride.h"
#include "game/screen/MoveScreens.h"
#include "game/screen/SetScale.h"
#include "game/screen/Spawn.h"
#include "game/screen/TextAlpha.h"
#include "game/screen/TurnOff.h"

// Has no guard of its own: registerComponents() calls it behind a once-per-process flag.
void registerScreenComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<AspectUtilityEnhanced>();
  ComponentRegistry::add<CameraCrop>();
  ComponentRegistry::add<FramerateOverride>();
  ComponentRegistry::add<MoveScreens>();
  ComponentRegistry::add<SetScale>();
  ComponentRegistry::add<Spawn>();
  ComponentRegistry::add<TextAlpha>();
  ComponentRegistry::add<TurnOff>();

  // describe() lists an instance's settings; these are the class-wide values SetCamera() works
  // with, so they are registered separately.
  engine::StaticFields::add("AspectUtilityEnhanced", [](engine::Fields& f) {
    f("_landscapeModeOnly", AspectUtilityEnhanced::_landscapeModeOnly);
    f("wantedAspectRatio", AspectUtilityEnhanced::wantedAspectRatio);
    f("cam", AspectUtilityEnhanced::cam);
    f("backgroundCam", AspectUtilityEnhanced::backgroundCam);
  });
  // The viewport in pixels, read-only, for scripted checks on odd screens.
  engine::StaticFields::addValue("AspectUtilityEnhanced.screenWidth",
                                 [] { return AspectUtilityEnhanced::screenWidth(); });
  // Computed from the camera's rect and the current screen size when called, so the value follows
  // a refit.
  engine::StaticFields::addValue("AspectUtilityEnhanced.screenHeight",
                                 [] { return AspectUtilityEnhanced::screenHeight(); });
  engine::StaticFields::addValue("AspectUtilityEnhanced.xOffset",
                                 [] { return AspectUtilityEnhanced::xOffset(); });
  engine::StaticFields::addValue("AspectUtilityEnhanced.yOffset",
                                 [] { return AspectUtilityEnhanced::yOffset(); });
}
