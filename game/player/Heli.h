#pragma once
// The body of the player's helicopter: health on the HUD bar and the damage overlay, damage
// from whatever touches it by the toucher's tag, the death fall, the blow-up, and the spawn
// and death reports to the rest of the game.
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine
class HitFlash;
class ToggleShooting;
class ExplodeShake;

class Heli : public engine::Behaviour {
  ENGINE_COMPONENT(Heli)

  // Indices into HeliParticles.
  enum Particle { Smoke, Fire, Flash, DeathFire, Removed, ShellsR, ShellsL, ParticleCount };

  // 0 smoke, 1 fire, 2 low-health flash, 3 death fire, 4 removed at death, 5 and 6 the right
  // and left shell casings.
  std::vector<engine::Ref<engine::ParticleSystem>> HeliParticles;
  float m_CurrentHealth = 0;
  float m_MaxHealth = 350;
  engine::Ref<engine::Slider> healthSlider;
  engine::Color m_ZeroHealthColor{1, 0, 0, 1};
  engine::Color m_FullHealthColor{0, 1, 0, 1};
  engine::Color screenFlashColor{1, 0, 0, 1};
  float flashSpeed = 0;
  std::vector<engine::Ref<engine::GameObject>> m_ExplosionPrefab;
  // Degrees per second; grows by 100 every second of the fall.
  float deadSpinSpeed = 0;
  // True only while a shot-down helicopter falls.
  bool dead = false;

  // The live player helicopter; never cleared, so readers test alive().
  static inline engine::Ref<Heli> i;
  // Levels finished in a row without a death.
  static inline int immortal = 0;

  engine::Ref<engine::Image> damageImage;
  engine::Ref<engine::Image> m_FillImage;
  engine::Ref<engine::GameObject> m_ExplosionParticles;
  float half = 0;
  float fifth = 0;
  bool damaged = false;
  engine::Ref<HitFlash> hitflash;
  engine::Ref<ToggleShooting> shooting;
  engine::Ref<engine::ParticleSystem> playSmoke, playFire, flash, deathFire, ps, shellsR, shellsL;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<ExplodeShake> explShake;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<Heli>& ops);

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroy() override;

  void SetHealthUI();
  void ApplyDamage(engine::Collider& other);
  void OnDeath();
  void OnDeadExplode();

  // What the maximum health means everywhere: the health bar's maximum (the helicopter's own
  // maximum while there is no bar).
  float MaxHealth() const;

 private:
  std::string rammingAchievement_;
};

inline engine::ResetOnTest resetHeliStatics([] {
  Heli::i.reset();
  Heli::immortal = 0;
});

// Keeps the helicopter's spotlight in step with the level's spotlight setting.
class HeliLightToggle : public engine::Behaviour {
  ENGINE_COMPONENT(HeliLightToggle)
  void start() override;
};

// The floor marker: follows the helicopter at a fixed offset below it, and drifts after the
// camera while no helicopter flies.
class FloorIndicatorBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(FloorIndicatorBehaviour)

  static inline engine::Ref<FloorIndicatorBehaviour> i;

  void awake() override { i = this; }
  void update() override;
};

inline engine::ResetOnTest resetFloorIndicatorStatics([] { FloorIndicatorBehaviour::i.reset(); });
