#pragma once
// The plain straight-flying shot of both sides. Every value comes from its template; nothing
// changes it after it is created.
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/projectiles/ProjectileBase.h"

class SimpleBullet : public ProjectileBase {
  ENGINE_COMPONENT(SimpleBullet)

  // Seconds from the first frame to the end.
  float Lifetime = 0.5f;
  // Largest length of the random deviation added to the unit facing at start.
  float Inaccuracy = 0;
  // The firing side's tag: touching it leaves the trails attached.
  std::string AssignedUnitTag;
  std::vector<engine::Ref<engine::ParticleSystem>> trail;
  // A particle system inside the hit-explosion template; its duration is the copy's life.
  engine::Ref<engine::ParticleSystem> explosion;
  bool apQuit = false;
  float damage = 0;
  bool didHitTarget = false;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<SimpleBullet>& ops);

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onApplicationQuit() override { apQuit = true; }
  void onDestroy() override;

  // Leaves the trails behind to fade; harmless to repeat.
  void TrailDestroy();
  // The end of the lifetime.
  void Expire();
};
