#include "game/flow/LevelManager.h"

#include "engine/render/RenderSettings.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/camera/LetterboxAverageColor.h"

void LevelManager::describe(engine::Fields& f) {
  f("isFogEnabled", isFogEnabled);
  f("fogColor", fogColor);
  f("fogSstart", fogSstart);
  f("fogEnd", fogEnd);
  f("heliSpotLightOn", heliSpotLightOn);
  f("useletterboxColor", useletterboxColor);
  f("letterboxColorOnLvl", letterboxColorOnLvl);
  f("levelType", levelType);
}

void LevelManager::onEnable() {
  engine::RenderSettings::fog = isFogEnabled;
  engine::RenderSettings::fogColor = fogColor;
  engine::RenderSettings::fogStartDistance = fogSstart;
  engine::RenderSettings::fogEndDistance = fogEnd;
  // The painter paints before its first frame, which comes after this: the bars show the
  // level's colour from the start.
  if (useletterboxColor && LetterboxAverageColor::i)
    LetterboxAverageColor::i->color = letterboxColorOnLvl;
  const int style = static_cast<int>(levelType);
  if (style >= 0 && style <= static_cast<int>(LevelStyle::Urban))
    engine::EncryptedPrefs::setInt("Menu", style);
}
