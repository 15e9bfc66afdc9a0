#pragma once
// The emission flash of a hit object. Writers start a flash by setting emission to 1 and,
// optionally, hitColor first; it fades out within a tenth of a second of game time. The
// player's helicopter returns to a red flash after every flash.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"

class HitFlash : public engine::Behaviour {
  ENGINE_COMPONENT(HitFlash)

  engine::Color hitColor{0, 0, 0, 0};
  float colorMult = 5;
  // 1 starts a flash; it decays to 0 or below.
  float emission = 0;

  void describe(engine::Fields& f) override;

  void start() override;
  void update() override;

  // One step of the fade.
  void Hit();

  // The materials the flash writes, listed at start.
  const std::vector<std::shared_ptr<engine::Material>>& materials() const {
    return startingEmissionColors;
  }

  // Linear to gamma with the sRGB transfer function; 0 at or below 0.
  static float linearToGamma(float x);

 private:
  void collect(engine::GameObject& object, bool& stopped);

  std::vector<std::shared_ptr<engine::Material>> startingEmissionColors;
};
