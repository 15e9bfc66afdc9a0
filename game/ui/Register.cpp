/*
 * Makes the menu widgets' types known to the component registry and publishes two computed values,
 * MixLevels.sfxVol and MixLevels.musicVol, which read the main mixer when asked.
 */
#include "game/ui/Register.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/scene/StaticFields.h"
#include "game/ui/ButtonAlphaShape.h"
#include "game/ui/ChosenHeliPage.h"
#include "game/ui/LevelScreenshot.h"
#include "game/ui/MixLevels.h"
#include "game/ui/MobileButtonsDelay.h"
#include "game/ui/PerformanceManager.h"
#include "game/ui/PlayerSelectButton.h"
#include "game/ui/Privacy.h"
#include "game/ui/SilentSliderWatchers.h"
#include "game/ui/StartWithHeli.h"
#include "game/ui/UIReturnFocusOnClick.h"

void registerWidgetComponents() {
  using engine::ComponentRegistry;
  // This type and MusicTouchButtonsPersistance are the two concrete forms of the
  // SilentSliderWatcher template; the template itself is not registered.
  ComponentRegistry::add<AudioTouchButtonsPersistance>();
  ComponentRegistry::add<ButtonAlphaShape>();
  ComponentRegistry::add<ChosenHeliPage>();
  ComponentRegistry::add<LevelScreenshot>();
  ComponentRegistry::add<MixLevels>();
  ComponentRegistry::add<MobileButtonsDelay>();
  ComponentRegistry::add<MusicTouchButtonsPersistance>();
  ComponentRegistry::add<PerformanceManager>();
  ComponentRegistry::add<PlayerSelectButton>();
  ComponentRegistry::add<Privacy>();
  ComponentRegistry::add<StartWithHeli>();
  ComponentRegistry::add<UIReturnFocusOnClick>();

  // The two volume levels as the mixer holds them, for scripted checks of the settings.
  for (const char* parameter : {"sfxVol", "musicVol"}) {
    // Capturing the pointer by value is enough, because it points to a string literal that
    // outlives the loop. When the mixer cannot supply the parameter the result is an empty Json,
    // which keeps that case apart from a real level of 0 dB.
    engine::StaticFields::addValue(std::string("MixLevels.") + parameter, [parameter] {
      float db = 0;
      return engine::AudioMixer::main().getFloat(parameter, db) ? engine::Json(db) : engine::Json();
    });
  }
}
