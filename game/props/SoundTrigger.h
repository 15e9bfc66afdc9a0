#pragma once
// A sound on contact: a woken enemy sets off this object's own sound, a plane its own.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

class SoundTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(SoundTrigger)

  void onTriggerEnter(engine::Collider& other) override {
    if (other.compareTag("Enemy")) {
      if (auto* own = gameObject().getComponent<engine::AudioSource>()) own->play();
    } else if (other.compareTag("Plane")) {
      if (auto* theirs = other.gameObject().getComponent<engine::AudioSource>()) theirs->play();
    }
  }
};
