#pragma once
// A gameplay scene built in code around one player helicopter: the HUD's health bar and damage
// overlay, the main camera with its explosion shake, the joystick, a level manager holding the
// death report, and a helicopter carrying its seven effects, two explosion templates, weapon
// switch, hit flash, aura, capsule trigger and kinematic body.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/camera/ExplodeShake.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/PlayerDamageMultiplier.h"
#include "game/flow/GameManager.h"
#include "game/player/Heli.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/ToggleShooting.h"
#include "game/projectiles/ProjectileBase.h"
#include "tests/game/player/ObjectCount.h"

namespace player_testing {

// Counts the restarts (a disable followed by an enable) of the camera's explosion shake.
class CountingShake : public ExplodeShake {
  ENGINE_COMPONENT(CountingShake)
  int enables = 0;
  int disables = 0;
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
};

class HeliTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  HeliTest() { engine::ProcessState::reset(); }

  void SetUp() override {
    auto& bar = world.createObject("PlayerHealthSlider");
    slider = &bar.addComponent<engine::Slider>();
    fill = &world.createObject("Fill", &bar.transform()).addComponent<engine::Image>();
    overlay = &world.createObject("DamageImage").addComponent<engine::Image>();

    auto& camera = world.createObject("CameraPersp");
    camera.tag = "MainCamera";
    camera.addComponent<engine::Camera>();
    shake = &camera.addComponent<CountingShake>();

    joystick = &world.createObject("Joystick").addComponent<Joystick>();

    // The level manager only as the holder of the death report: kept out of the frame so its
    // own level flow stays out of these tests.
    gm = &gmHolder->addComponent<GameManager>();
    GameManager::i = gm;
    gm->onHeliDead.add(this, "count", [this] { reports.push_back("onHeliDead"); });

    for (const char* name : {"BigBlast", "Flames"}) {
      explosions.push_back(engine::World::createTemplate(name));
      explosions.back()->transform().setPosition({0, 100, 0});
    }
    heli = &spawn();
  }

  // A fresh helicopter at (1, 2, 3), brought to life; its first frame has not run yet.
  Heli& spawn() {
    auto& obj = world.createUnborn("Heli");
    obj.tag = "Player";
    obj.transform().setPosition({1, 2, 3});
    auto& h = obj.addComponent<Heli>();
    for (const char* name :
         {"Smoke", "Fire", "LowHealthFlash", "DeathFire", "Sparks", "ShellsR", "ShellsL"}) {
      auto& effect = world.createObject(name, &obj.transform());
      auto& ps = effect.addComponent<engine::ParticleSystem>();
      ps.playOnAwake = false;
      h.HeliParticles.emplace_back(&ps);
    }
    for (auto& e : explosions) h.m_ExplosionPrefab.emplace_back(e.get());
    h.flashSpeed = 5;
    h.deadSpinSpeed = 50;
    obj.addComponent<ToggleShooting>();
    obj.addComponent<HitFlash>();
    obj.addComponent<PlayerLightnings>();
    auto& capsule = obj.addComponent<engine::CapsuleCollider>();
    capsule.setIsTrigger(true);
    auto& body = obj.addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    world.bringToLife(obj);
    return h;
  }

  void frame() {
    engine::inputEvents::beginFrame();
    world.frame(kDt);
  }

  // Something touching the helicopter: an object with the tag and a sphere collider, and the
  // damage contract when damage is given.
  engine::Collider& toucher(const std::string& tag, float damage = -1) {
    auto& o = world.createObject(tag + "Toucher");
    o.tag = tag;
    auto& c = o.addComponent<engine::SphereCollider>();
    if (damage >= 0) o.addComponent<ProjectileBase>().Damage = damage;
    return c;
  }
  engine::Collider& rammed(float dmgMult) {
    auto& c = toucher("Enemy");
    c.gameObject().addComponent<PlayerDamageMultiplier>().dmgMult = dmgMult;
    return c;
  }
  void hit(float damage) { heli->onTriggerEnter(toucher("Bullet", damage)); }

  engine::ParticleSystem& effect(int index) { return *heli->HeliParticles[index]; }
  bool playing(int index) { return heli->HeliParticles[index] && effect(index).isPlaying(); }
  int count(const std::string& name) { return player_testing::countNamed(world, name); }

  engine::World world;
  std::unique_ptr<engine::GameObject> gmHolder = engine::World::createTemplate("GameManager");
  std::vector<std::unique_ptr<engine::GameObject>> explosions;
  std::vector<std::string> reports;
  engine::Slider* slider = nullptr;
  engine::Image* fill = nullptr;
  engine::Image* overlay = nullptr;
  CountingShake* shake = nullptr;
  Joystick* joystick = nullptr;
  GameManager* gm = nullptr;
  Heli* heli = nullptr;
};

}  // namespace player_testing
