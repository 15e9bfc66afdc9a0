#pragma once
// What the two twin camera shakes share. A shake jolts its object by a random offset every
// frame, the amplitude falling from shakeIntensity by one unit per second of real time, so it
// runs on while the game is paused. Callers start one by enabling it and restart one by
// disabling and enabling it in the same step; only one of the twins runs at a time.
#include "engine/core/World.h"

class CameraShake : public engine::Behaviour {
 public:
  // Current amplitude in world units, and also the real seconds left.
  float decay = 0;
  // The amplitude every start begins at.
  float shakeIntensity = 0;

  void onEnable() override;
  void update() override;

 protected:
  virtual const engine::Behaviour* twin() const = 0;
};

// A shake with its twin of type Twin on the same object.
template <class Twin>
class TwinShake : public CameraShake {
 public:
  engine::Ref<Twin> es;

  void describe(engine::Fields& f) override;
  // Both shakes are placed enabled and stand ready, stopped, after their first frame.
  void start() override;

 protected:
  const engine::Behaviour* twin() const override;
};

class ExplodeShake;
class SuperShake;
extern template class TwinShake<ExplodeShake>;
extern template class TwinShake<SuperShake>;
