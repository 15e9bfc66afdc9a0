#pragma once
// A world at a chosen fixed frame time with a clean process state, and the pieces of a level
// that the rig, the shakes, the enemy units and the enemy missiles touch: the player's
// helicopter, the camera "CameraPersp" with its two shakes, the HUD combo, a level manager,
// and colliders that stand for volumes, shots and blasts by their tags.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/camera/ExplodeShake.h"
#include "game/camera/SuperShake.h"
#include "game/enemy/Combo.h"
#include "game/flow/GameManager.h"
#include "game/player/Heli.h"
#include "game/player/PlayerMovement.h"
#include "game/projectiles/ProjectileBase.h"
#include "tests/game/player/ObjectCount.h"

namespace level_testing {

constexpr float kFrame = 1.0f / 60;

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    engine::ProcessState::reset();
    engine::Random::seed(11);
  }

  void frame(float dt = kFrame) { world.frame(dt); }
  void frames(int n, float dt = kFrame) {
    for (int k = 0; k < n; ++k) frame(dt);
  }

  // A flying player helicopter at the position, tagged "Player", with a flight speed.
  Heli& spawnHeli(engine::vec3 at = {0, 10, 0}, float flightSpeed = 5) {
    auto& obj = world.createUnborn("PlayerHeli");
    obj.tag = "Player";
    obj.transform().setPosition(at);
    auto& movement = obj.addComponent<PlayerMovement>();
    movement.speed = flightSpeed;
    movement.active = false;
    auto& heli = obj.addComponent<Heli>();
    world.bringToLife(obj);
    return heli;
  }

  // The level's main camera with both shakes, placed enabled as the scene places them.
  engine::GameObject& makeCamera(float explodeIntensity = 0.5f, float superIntensity = 1.5f) {
    auto& cam = world.createUnborn("CameraPersp");
    cam.tag = "MainCamera";
    explode = &cam.addComponent<ExplodeShake>();
    explode->shakeIntensity = explodeIntensity;
    super = &cam.addComponent<SuperShake>();
    super->shakeIntensity = superIntensity;
    world.bringToLife(cam);
    return cam;
  }

  // The HUD combo: multiplier text with the bonus text as its first child, and a background.
  Combo& makeCombo() {
    auto& obj = world.createUnborn("Combo");
    obj.addComponent<engine::Text>();
    auto& bonus = world.createUnborn("ComboBonus", &obj.transform());
    bonus.addComponent<engine::Text>();
    auto& background = world.createObject("ComboBackground");
    background.setActive(false);
    auto& combo = obj.addComponent<Combo>();
    combo.backgroundGraphic = &background;
    world.bringToLife(obj);
    return combo;
  }

  // The running level's manager, with pickup templates named "Pickup0".. in its list and the
  // boss warning as its first notice. It is never brought to life: only its fields and
  // GameManager::i take part, and its saves stay out of the tests.
  GameManager& makeLevelManager(int pickups = 7) {
    auto& obj = world.createUnborn("GameManager");
    auto& gm = obj.addComponent<GameManager>();
    for (int k = 0; k < pickups; ++k) {
      templates.push_back(engine::World::createTemplate("Pickup" + std::to_string(k)));
      gm.powerupsContainer.emplace_back(templates.back().get());
    }
    auto& warning = world.createObject("BossWarning");
    warning.setActive(false);
    gm.notifications.emplace_back(&warning);
    GameManager::i = &gm;
    return gm;
  }

  // A trigger volume with the tag, standing still unless moved.
  engine::Collider& volume(std::string_view tag, engine::vec3 at = {0, 0, 0},
                           engine::vec3 size = {1, 1, 1}) {
    auto& obj = world.createObject(std::string(tag) + "Volume");
    obj.tag = std::string(tag);
    obj.transform().setPosition(at);
    auto& box = obj.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    return box;
  }

  // A collider carrying the damage contract, as shots and blasts do.
  engine::Collider& damager(std::string_view tag, float damage) {
    auto& obj = world.createObject(std::string(tag) + "Damager");
    obj.tag = std::string(tag);
    obj.addComponent<ProjectileBase>().Damage = damage;
    return obj.addComponent<engine::SphereCollider>();
  }

  // Live objects of that name, in creation order.
  std::vector<engine::GameObject*> named(std::string_view name) const {
    std::vector<engine::GameObject*> out;
    for (auto& o : world.objects())
      if (o && !o->destroyPending() && o->name == name) out.push_back(o.get());
    return out;
  }
  int count(std::string_view name) const { return player_testing::countNamed(world, name); }

  engine::World world;
  ExplodeShake* explode = nullptr;
  SuperShake* super = nullptr;
  std::vector<std::unique_ptr<engine::GameObject>> templates;
};

}  // namespace level_testing
