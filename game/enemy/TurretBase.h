#pragma once
// What the two turret kinds share: the target (the player's helicopter unless the scene names
// another), the aim point with its lead prediction, the rotation parts it feeds, and salvos
// from a list of spawn points while the aim lies inside a cone around the muzzle. Aiming,
// timers and salvo decisions run on every fixed step; a salvo's shots leave one by one through
// delayed calls of "FireProjectile". The kinds differ only in where their shot sound comes from.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

class RotateSingleAxis;

class TurretBase : public engine::Behaviour {
 public:
  // Distance a shot covers in one fixed step.
  float prefabSpeed = 0;
  // The last non-zero per-step displacement of the target seen by the prediction.
  engine::vec3 prevDir{0};
  engine::vec3 projectedTarget{0};
  engine::vec3 previousTargetPos{0};
  engine::vec3 previousTargetPos2{0};
  std::vector<engine::Ref<RotateSingleAxis>> RSAs;
  // May stand at Spawners.size() between shots; the next shot wraps it.
  int currentIndex = 0;
  std::vector<float> cooldowns;
  float spawnCooldown = 0;
  engine::Ref<engine::GameObject> ProjectilePrefab;
  engine::Ref<engine::GameObject> MuzzleFlash;
  std::vector<engine::Ref<engine::Transform>> Spawners;
  // Seconds between the shots of one salvo, and the cooldown a spawn point gets per shot.
  float spawnInterval = 0;
  int spawnMax = 0;
  // Seconds from one salvo decision to the next.
  float SpawnCooldown = 1;
  // Its forward axis is the cone's direction, its position the origin of shot distances.
  engine::Ref<engine::Transform> ForwardT;
  // Half-angle of the firing cone in degrees.
  float FiringAngle = 10;
  // Armed: shots and rotation-part overrides happen only while it is true.
  bool active = true;
  // Only aim; firing is left to a SpoolFiring beside it.
  bool deferFiring = false;
  engine::Ref<engine::Transform> Target;
  bool PredictLocation = false;
  int PredictionAccuracy = 1;

  void start() override;
  void fixedUpdate() override;

  void FireProjectile();
  // The lead prediction: count levels still to go, pPos the current estimate.
  engine::vec3 PredictPOS2(int count, engine::vec3 pPos);
  void UpdateTimers();
  void UpdateTarget(engine::Transform* t);
  // Degrees between the muzzle's forward axis and the direction from the muzzle to point.
  float AngleToMuzzle(const engine::vec3& point) const;

 protected:
  // Fields up to spawnCooldown, the sound field, then the rest, in declaration order.
  void describeWith(engine::Fields& f, const char* soundName,
                    engine::Ref<engine::AudioSource>& sound);
  // The sound the kind plays with each shot (may be empty).
  virtual engine::AudioSource* shotSound() = 0;
  virtual void takeSound() {}
};
