#pragma once
// A helicopter built in code with what the armament touches on it: a kinematic body with its
// capsule, the hit flash, Heli, the weapon switch, the shield with its bubble, sparks and
// damage flash, the missile launcher, the special and the aura.
#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/enemy/HitFlash.h"
#include "game/player/Heli.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/SheildHit.h"
#include "game/player/ToggleShooting.h"

namespace arms_testing {

// A one-shot effect that is not playing until asked.
inline engine::ParticleSystem& quietEffect(engine::GameObject& o, float duration = 0.5f) {
  auto& p = o.addComponent<engine::ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.duration = duration;
  return p;
}

struct HeliParts {
  engine::GameObject* root = nullptr;
  Heli* heli = nullptr;
  HitFlash* flash = nullptr;
  engine::CapsuleCollider* body = nullptr;
  PlayerSheild* shield = nullptr;
  engine::GameObject* bubble = nullptr;
  SheildHit* hit = nullptr;
  engine::ParticleSystem* sparks = nullptr;
  engine::ParticleSystem* damageFlash = nullptr;
};

// Builds the helicopter unborn, lets configure adjust it, then brings it to life.
template <class Configure>
HeliParts buildHeli(engine::World& world, float sheildTimer, Configure configure) {
  HeliParts h;
  auto& root = world.createUnborn("Heli");
  root.tag = "Player";
  h.root = &root;
  auto& rb = root.addComponent<engine::Rigidbody>();
  rb.setIsKinematic(true);
  rb.setUseGravity(false);
  h.body = &root.addComponent<engine::CapsuleCollider>();
  h.body->setIsTrigger(true);
  h.flash = &root.addComponent<HitFlash>();
  h.heli = &root.addComponent<Heli>();
  h.shield = &root.addComponent<PlayerSheild>();
  h.shield->sheildTimer = sheildTimer;
  h.shield->sheildTime = sheildTimer;

  auto& bubble = world.createUnborn("Bubble", &root.transform());
  auto& ball = bubble.addComponent<engine::SphereCollider>();
  ball.setRadius(2);
  ball.setIsTrigger(true);
  h.hit = &bubble.addComponent<SheildHit>();
  h.bubble = &bubble;
  h.shield->sheild = &bubble;

  auto& sparks = world.createUnborn("Sparks", &root.transform());
  h.sparks = &quietEffect(sparks);
  h.shield->sparks = h.sparks;
  auto& damage = world.createUnborn("DamageFlash", &bubble.transform());
  h.damageFlash = &quietEffect(damage, 2);
  h.hit->damageFlash = h.damageFlash;

  configure(h);
  world.bringToLife(root);
  return h;
}

inline HeliParts buildHeli(engine::World& world, float sheildTimer) {
  return buildHeli(world, sheildTimer, [](HeliParts&) {});
}

}  // namespace arms_testing
