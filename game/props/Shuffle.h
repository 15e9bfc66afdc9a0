#pragma once
// Plays one clip picked at random from a list when its object first runs.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

class Shuffle : public engine::Behaviour {
  ENGINE_COMPONENT(Shuffle)

  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
  std::shared_ptr<engine::AudioClip> currentClip;
  engine::Ref<engine::AudioSource> source;

  void describe(engine::Fields& f) override;
  void start() override;
};
