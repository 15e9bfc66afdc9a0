/*
 * Gives missile tests a base class that builds one blast template per test and launches missiles
 * wired to it. The launch hands back the flight component and leaves the newest missile's fuse in
 * a member for the test to read. Launching again replaces that fuse pointer but adds to the list
 * of trails.
 */
#pragma once
// Enemy missiles as their templates build them: the flight component beside a MissileDeath,
// two trail children, and an explosion template whose sphere collider gives the blast radius.
#include <memory>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/projectiles/GuidedMissile.h"
#include "game/projectiles/MissileDeath.h"
#include "game/projectiles/UnguidedMissile.h"
#include "tests/game/enemy/LevelFixture.h"

namespace level_testing {

class MissileTest : public LevelTest {
 protected:
  void SetUp() override {
    blastTemplate = engine::World::createTemplate("Blast");
    blastTemplate->tag = "Explosion";
    auto& sphere = blastTemplate->addComponent<engine::SphereCollider>();
    // The fuse tests expect exactly this radius as the explosion range, so changing it shifts
    // their arming distances.
    sphere.setRadius(3);
    sphere.setIsTrigger(true);
    blastParticles = &blastTemplate->addComponent<engine::ParticleSystem>();
    blastParticles->duration = 1.5f;
  }

  template <class Flight>
  Flight& launch(engine::vec3 at, engine::vec3 facing, engine::Transform* target = nullptr) {
    auto& obj = world.createUnborn("Missile");
    obj.tag = "Bullet";
    obj.transform().setPosition(at);
    obj.transform().setForward(facing);
    for (const char* name : {"TrailA", "TrailB"}) {
      auto& t = world.createUnborn(name, &obj.transform());
      t.transform().setLocalPosition({0, 0, -1});
      auto& ps = t.addComponent<engine::ParticleSystem>();
      ps.duration = 0.7f;
      trails.push_back(&ps);
    }
    auto& flight = obj.addComponent<Flight>();
    // The branch is dropped at compile time for other flight types, which therefore need no Target
    // member.
    if constexpr (std::is_same_v<Flight, GuidedMissile>) flight.Target = target;
    fuse = &obj.addComponent<MissileDeath>();
    fuse->ExplosivePrefab = blastTemplate.get();
    fuse->explosion = blastParticles;
    // Each launch appends two trails, so the last two belong to this missile: indexes 2 and 3
    // after a second launch.
    fuse->trail = {trails[trails.size() - 2], trails[trails.size() - 1]};
    fuse->wantedTarget = target;
    world.bringToLife(obj);
    return flight;
  }

  engine::Transform& makeTarget(engine::vec3 at) {
    auto& obj = world.createObject("Target");
    obj.transform().setPosition(at);
    return obj.transform();
  }

  std::unique_ptr<engine::GameObject> blastTemplate;
  engine::ParticleSystem* blastParticles = nullptr;
  std::vector<engine::ParticleSystem*> trails;
  MissileDeath* fuse = nullptr;
};

}  // namespace level_testing
