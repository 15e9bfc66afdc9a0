#include "game/enemy/TurretBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/enemy/RotateSingleAxis.h"
#include "game/player/Heli.h"
#include "game/projectiles/GuidedMissile.h"
#include "game/projectiles/MissileDeath.h"
#include "game/projectiles/ProjectileBase.h"

namespace {
constexpr float kEpsilon = 0.00001f;
}  // namespace

void TurretBase::describeWith(engine::Fields& f, const char* soundName,
                              engine::Ref<engine::AudioSource>& sound) {
  f("prefabSpeed", prefabSpeed);
  f("prevDir", prevDir);
  f("projectedTarget", projectedTarget);
  f("previousTargetPos", previousTargetPos);
  f("previousTargetPos2", previousTargetPos2);
  f("RSAs", RSAs);
  f("currentIndex", currentIndex);
  f("cooldowns", cooldowns);
  f("spawnCooldown", spawnCooldown);
  f(soundName, sound);
  f("ProjectilePrefab", ProjectilePrefab, engine::Required{});
  f("MuzzleFlash", MuzzleFlash, engine::Required{});
  f("Spawners", Spawners);
  f("spawnInterval", spawnInterval);
  f("spawnMax", spawnMax);
  f("SpawnCooldown", SpawnCooldown);
  f("ForwardT", ForwardT, engine::Required{});
  f("FiringAngle", FiringAngle);
  f("active", active);
  f("deferFiring", deferFiring);
  f("Target", Target);
  f("PredictLocation", PredictLocation);
  f("PredictionAccuracy", PredictionAccuracy);
}

void TurretBase::start() {
  takeSound();
  RSAs.clear();
  for (auto* part : gameObject().getComponentsInChildren<RotateSingleAxis>()) {
    RSAs.emplace_back(part);
    part->Target = Target;
  }
  if (Target) previousTargetPos = Target->position();
  prefabSpeed = 0;
  if (ProjectilePrefab)
    if (auto* shot = ProjectilePrefab->getComponent<ProjectileBase>())
      prefabSpeed = shot->Speed * engine::Time::fixedDeltaTime();
  spawnMax = std::clamp(spawnMax, 0, static_cast<int>(Spawners.size()));
  cooldowns.assign(Spawners.size(), 0.0f);
}

void TurretBase::fixedUpdate() {
  if (!Target) {
    if (!Heli::i) return;
    Target = &Heli::i->transform();
    active = true;
  }
  if (!ProjectilePrefab) return;

  engine::vec3 aim = Target->position();
  if (PredictLocation) {
    aim = PredictPOS2(PredictionAccuracy, aim);
  } else {
    projectedTarget = aim;
  }
  if (deferFiring) return;

  UpdateTimers();
  if (AngleToMuzzle(aim) > FiringAngle || spawnCooldown > 0) return;

  const int points = static_cast<int>(Spawners.size());
  for (int i = 0; i < spawnMax; ++i) {
    const int k = (currentIndex + i) % points;
    if (cooldowns[k] > 0) break;
    const float delay = spawnInterval * static_cast<float>(i + 1);
    invoke("FireProjectile", delay);
    cooldowns[k] = delay;
  }
  // Also after a decision whose first spawn point was still cooling.
  spawnCooldown = SpawnCooldown;
}

void TurretBase::UpdateTimers() {
  const float dt = engine::Time::fixedDeltaTime();
  spawnCooldown -= dt;
  for (float& c : cooldowns) c -= dt;
}

float TurretBase::AngleToMuzzle(const engine::vec3& point) const {
  const engine::Transform& muzzle = ForwardT ? *ForwardT : transform();
  const engine::vec3 offset = point - muzzle.position();
  const float distance = glm::length(offset);
  const engine::vec3 direction = distance > kEpsilon ? offset / distance : engine::vec3(0);
  return engine::math::angle(muzzle.forward(), direction);
}

engine::vec3 TurretBase::PredictPOS2(int count, engine::vec3 pPos) {
  const engine::vec3 T = Target ? Target->position() : pPos;
  if (count > 0) {
    engine::vec3 d = T - previousTargetPos;
    if (d != engine::vec3(0)) {
      prevDir = d;
    } else {
      d = prevDir;
      prevDir = prevDir * 0.9f;
    }
    const engine::vec3 F = ForwardT ? ForwardT->position() : transform().position();
    // Steps a shot needs from the muzzle to the estimate; a template without speed never leads.
    const float t = prefabSpeed > 0 ? glm::length(pPos - F) / prefabSpeed : 0.0f;
    const engine::vec3 a = (T - previousTargetPos) - (previousTargetPos - previousTargetPos2);
    const engine::vec3 next = T + d * t - d * prefabSpeed + 0.5f * a * t * t;
    // The acceleration term grows with the square of the flight time, and the flight time with
    // the estimate's distance, so one level can throw the estimate far past the target and the
    // next level further still. The helicopter moves once per frame while the history is taken
    // once per fixed step, so the second difference jumps whenever two frames fall into one step.
    // A lead longer than twice what the target covers at its present pace while the shot flies
    // is that noise: the lead ends at the last sound estimate.
    const float reach = 2 * glm::length(d) * t + prefabSpeed;
    if (!std::isfinite(glm::dot(next, next)) || glm::length(next - T) > reach)
      return PredictPOS2(0, pPos);
    return PredictPOS2(count - 1, next);
  }
  projectedTarget = pPos;
  previousTargetPos2 = previousTargetPos;
  previousTargetPos = T;
  if (active)
    for (const auto& part : RSAs)
      if (part) {
        part->positionOverride = true;
        part->pos = pPos;
      }
  return pPos;
}

void TurretBase::FireProjectile() {
  if (!active) return;
  const int points = static_cast<int>(Spawners.size());
  if (points == 0) return;
  if (currentIndex >= points) currentIndex = 0;

  const engine::Ref<engine::Transform>& spawn = Spawners[currentIndex];
  if (spawn && ProjectilePrefab) {
    const engine::vec3 p = spawn->position();
    const engine::quat r = spawn->rotation();
    engine::GameObject& shot = engine::instantiate(*ProjectilePrefab, p, r);
    if (MuzzleFlash) engine::instantiate(*MuzzleFlash, p, r);
    // Both get the current target, also when it is gone.
    if (auto* fuse = shot.getComponent<MissileDeath>()) fuse->wantedTarget = Target;
    if (auto* guided = shot.getComponent<GuidedMissile>()) guided->Target = Target;
  }
  if (currentIndex < static_cast<int>(cooldowns.size())) cooldowns[currentIndex] = spawnInterval;
  currentIndex += 1;

  if (auto* sound = shotSound(); sound && sound->isActiveAndEnabled()) sound->play();
  if (!Target && !deferFiring) active = false;
}

void TurretBase::UpdateTarget(engine::Transform* t) {
  Target = t;
  for (const auto& part : RSAs)
    if (part) {
      part->Target = Target;
      part->positionOverride = true;
      part->pos = projectedTarget;
    }
}
