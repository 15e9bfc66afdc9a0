#pragma once
// What the two enemy health components share: damage from the shots and blasts that touch an
// awake unit, hit points to the score, the health bar shown for a while after each hit, and
// at the unit's end its kill score, one kill, the combo step, the camera shake, the death
// spawns with their score popup and a chance of a pickup.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class HitFlash;
class ExplodeShake;
class UnitOnScreen;
class Combo;

class EnemyHealthBase : public engine::Behaviour {
 public:
  // The slider's maximum is the unit's maximum health.
  engine::Ref<engine::Slider> m_Slider;
  engine::Ref<engine::Image> m_FillImage;
  engine::Color m_FullHealthColor{0, 1, 0, 1};
  engine::Color m_ZeroHealthColor{1, 0, 0, 1};
  // Seconds the bar stays shown after a hit.
  float healthVisible = 1;
  // Points for the kill; also the text of the score popup.
  int scoreValue = 0;
  std::vector<engine::Ref<engine::GameObject>> DeadSpawns;

  void onEnable() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onApplicationQuit() override { apQuit = true; }
  void onDestroy() override;

  // The death effects; run by the destruction bookkeeping.
  virtual void OnDeath() = 0;

  float maxHealth() const;
  // The entry of the level's pickup list that a roll r of -1..100 drops, or -1 for none.
  static int DropEntry(int r, bool flying);

 protected:
  struct Rules {
    int explosionPoints;
    int shotPoints;
    bool flying;
  };
  virtual const Rules& rules() const = 0;

  void describeShared(engine::Fields& f);
  // The start-up look-ups and the hidden bar.
  void LookUp();
  void SetHealthUI();
  void ApplyDamage(engine::GameObject& other);
  // Flying units flash between third / 1.2 and third.
  virtual void Damaged() {}
  // The hit that took the health to 0 or below.
  virtual void OutOfHealth() = 0;
  virtual bool DestroyedBy(const engine::Collider& other) const;
  void RestartExplodeShake();
  void SpawnDeathObjects();
  void Drop();

  engine::Ref<HitFlash> hitFlash;
  engine::Ref<ExplodeShake> explodeShake;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::ParticleSystem> enemySmoke;
  float m_CurrentHealth = 0;
  // 0.33 of the maximum, not a third exactly: the smoke threshold.
  float third = 0;
  bool apQuit = false;
  engine::Ref<UnitOnScreen> unit;
  engine::Ref<Combo> combo;

 private:
  void Hit(int points, engine::GameObject& other);
  void ComboStep();
};
