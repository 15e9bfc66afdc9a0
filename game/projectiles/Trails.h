#pragma once
// Shots leave their trails behind: detached from the ending shot, each fades out over its own
// particle duration.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

inline void detachTrails(const std::vector<engine::Ref<engine::ParticleSystem>>& trails) {
  for (const auto& effect : trails) {
    // A trail already going down with its shot cannot be saved any more.
    if (!effect || effect->gameObject().destroyPending()) continue;
    effect->transform().setParent(nullptr, true);
    engine::destroy(effect->gameObject(), effect->duration);
  }
}
