/*
 * Finds the start-fade image by path, whitens it and enables its Fade; a scene without that image
 * is left alone.
 */
#include "game/player/SuperScreenFlash.h"

#include "engine/ui/Image.h"
#include "game/camera/Fade.h"

void SuperScreenFlash::start() {
  engine::GameObject* image = engine::World::get().findByPath("StartCanvas/StartFadeImage");
  if (!image) return;
  if (auto* picture = image->getComponent<engine::Image>()) picture->color = engine::Color::white();
  if (auto* fade = image->getComponent<Fade>()) fade->setEnabled(true);
}
