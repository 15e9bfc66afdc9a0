#pragma once
// The kamikaze drone. It sleeps until its unit wakes it, then lives five seconds: it picks the
// nearest object with its target tag, turns smoothly toward it and flies into it. Shooting it
// down pays 20 points; every end of a drone, whatever the cause, pays 300 more, one kill and a
// combo step, and leaves an explosion. Its own object is tagged "Drone", and the helicopter it
// reaches loses its Damage.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Validator.h"
#include "game/projectiles/ProjectileBase.h"

class Combo;
class UnitOnScreen;

class Drone : public ProjectileBase {
  ENGINE_COMPONENT(Drone)

  // Seconds from waking to the drone's end.
  static constexpr float kLifetime = 5;
  static constexpr int kShotDownPoints = 20;
  static constexpr int kEndPoints = 300;

  std::string targetTag;
  // Factor per second of the spherical interpolation toward the target.
  float rotationSpeed = 5;
  std::vector<engine::Ref<engine::ParticleSystem>> trail;
  // Spawned where the drone ends; each copy's end is up to the template.
  engine::Ref<engine::GameObject> ExplosivePrefab;

  void describe(engine::Fields& f) override;

  void onEnable() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onBeforeDestroy() override;
  void onDestroy() override;
  void onApplicationQuit() override { apQuit = true; }

  // Makes the nearest object with the target tag the Target (the earlier one on a tie) and
  // returns it; with none, returns null and leaves Target as it was.
  engine::GameObject* FindClosestEnemy();
  // Lets the trails go, each to fade over its particle duration.
  void TrailDestroy();

  // The data rule: a drone wakes through a unit state beside it and hurts the helicopter by
  // its object's tag "Drone".
  static std::optional<std::string> CheckData(engine::Component& c,
                                              const engine::Validator::Surroundings&);

 private:
  // The end is paid only while the game runs on in the same scene.
  bool PaysOut() const;
  void Explode();

  engine::quat smoothRotation{1, 0, 0, 0};
  bool apQuit = false;
  engine::Ref<Combo> combo;
  engine::Ref<UnitOnScreen> unitOnScreen;
};
