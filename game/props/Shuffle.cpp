/*
 * start() looks up the object's own audio source and hands it the drawn clip; with no clips or no
 * source it stays silent.
 */
#include "game/props/Shuffle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void Shuffle::describe(engine::Fields& f) {
  f("audioClips", audioClips);
  f("currentClip", currentClip);
  f("source", source);
}

void Shuffle::start() {
  source = gameObject().getComponent<engine::AudioSource>();
  if (audioClips.empty() || !source) return;
  currentClip = audioClips[engine::Random::range(0, static_cast<int>(audioClips.size()))];
  source->clip = currentClip;
  source->play();
}
