/*
 * Adds the component types of this folder's level rig, cameras and screen effects to the engine's
 * registry in a single call.
 */
#include "game/camera/Register.h"

#include "engine/core/Component.h"
#include "game/camera/BossFight.h"
#include "game/camera/CameraAim.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraWobble.h"
#include "game/camera/ExplodeShake.h"
#include "game/camera/Fade.h"
#include "game/camera/LetterboxAverageColor.h"
#include "game/camera/RigSpawnPoint.h"
#include "game/camera/Scroll.h"
#include "game/camera/SuperShake.h"
#include "game/camera/SuperShakeTrigger.h"

void registerCameraComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<BossFight>();
  ComponentRegistry::add<CameraAim>();
  ComponentRegistry::add<CameraFollow>();
  ComponentRegistry::add<CameraWobble>();
  // The concrete shakes are listed, not their base: CameraShake is abstract, as its twin() is pure
  // virtual.
  ComponentRegistry::add<ExplodeShake>();
  ComponentRegistry::add<Fade>();
  ComponentRegistry::add<LetterboxAverageColor>();
  ComponentRegistry::add<RigSpawnPoint>();
  ComponentRegistry::add<Scroll>();
  // ScrollStop is declared in Scroll.h beside Scroll, so it has no include of its own.
  ComponentRegistry::add<ScrollStop>();
  ComponentRegistry::add<SuperShake>();
  ComponentRegistry::add<SuperShakeTrigger>();
}
