/*
 * Adds the prop component types to the engine's registry in one call, with no data checks
 * attached.
 */
#include "game/props/Register.h"

#include "engine/core/Component.h"
#include "game/props/AnimateCookie.h"
#include "game/props/AssumePosition.h"
#include "game/props/ColliderDisable.h"
#include "game/props/DirectionalLight.h"
#include "game/props/InstanceLifetime.h"
#include "game/props/LightEnabled.h"
#include "game/props/LightOff.h"
#include "game/props/LookAt.h"
#include "game/props/OffsetTexture.h"
#include "game/props/ShadowsToggle.h"
#include "game/props/Shuffle.h"
#include "game/props/SoundTrigger.h"
#include "game/props/UIDirectionControl.h"

void registerPropComponents() {
  using engine::ComponentRegistry;
  // Each type is passed as a template argument, so its header is included above; a further prop
  // needs both its include and its own line here to be registered by this call. The calls pass
  // nothing to one another and use no results.
  ComponentRegistry::add<AnimateCookie>();
  ComponentRegistry::add<AssumePosition>();
  ComponentRegistry::add<ColliderDisable>();
  ComponentRegistry::add<DirectionalLight>();
  ComponentRegistry::add<InstanceLifetime>();
  ComponentRegistry::add<LightEnabled>();
  ComponentRegistry::add<LightOff>();
  ComponentRegistry::add<LookAt>();
  ComponentRegistry::add<OffsetTexture>();
  ComponentRegistry::add<ShadowsToggle>();
  ComponentRegistry::add<Shuffle>();
  ComponentRegistry::add<SoundTrigger>();
  ComponentRegistry::add<UIDirectionControl>();
}
