#include "game/flow/OnLevelLoadCleanUp.h"

#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

void OnLevelLoadCleanUp::awake() {
  CleanupParticles();
  engine::Time::setTimeScale(1);
}

void OnLevelLoadCleanUp::onDestroy() { CleanupParticles(); }

void OnLevelLoadCleanUp::CleanupParticles() {
  // Only the root of a created tree carries the "(Clone)" suffix, so systems on the children
  // of a created template stay.
  std::vector<engine::ParticleSystem*> leftovers;
  for (const auto& obj : engine::World::get().objects()) {
    if (!obj || obj->destroyPending() || !obj->activeInHierarchy()) continue;
    if (obj->name.find("(Clone)") == std::string::npos) continue;
    for (auto* system : obj->getComponents<engine::ParticleSystem>()) leftovers.push_back(system);
  }
  for (auto* system : leftovers) engine::destroy(*system);
}
