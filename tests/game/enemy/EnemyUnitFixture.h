#pragma once
// An enemy unit as the level templates build one: health bar canvas, fill and slider, damage
// smoke, hit flash, activation state and ramming share, with two death spawns (a wreck turned
// 45 degrees and a score popup) and, for flying units, the damage flash, a kinematic rigid
// body, a turret and the flight component. The level around it has the camera with both
// shakes, the HUD combo and a level manager.
#include <deque>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/enemy/EnemyHealthBase.h"
#include "game/enemy/FlyingEnemyMovement.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/PlayerDamageMultiplier.h"
#include "game/enemy/Turret.h"
#include "game/enemy/UnitOnScreen.h"
#include "tests/game/enemy/LevelFixture.h"

namespace level_testing {

class EnemyUnitTest : public LevelTest {
 protected:
  struct Unit {
    engine::GameObject* obj = nullptr;
    UnitOnScreen* state = nullptr;
    HitFlash* flash = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;
    // Flying units only.
    engine::ParticleSystem* explosionFlash = nullptr;
    engine::Rigidbody* body = nullptr;
    Turret* turret = nullptr;
    FlyingEnemyMovement* flight = nullptr;
  };

  void SetUp() override {
    camera = &makeCamera(0.5f, 1.5f);
    combo = &makeCombo();
    gm = &makeLevelManager();
    wreckTemplate = engine::World::createTemplate("Wreck");
    wreckTemplate->transform().setRotation(engine::math::euler(0, 45, 0));
    popupTemplate = engine::World::createTemplate("Popup");
    popupTemplate->addComponent<engine::TextMesh>().text = "0";
  }

  template <class Health>
  Unit& makeUnit(const std::string& name, float maxHealth, int score, bool flying = false) {
    Unit& u = units.emplace_back();
    auto& obj = world.createUnborn(name);
    obj.tag = "Untagged";
    obj.transform().setPosition({4, 0, 30});
    u.obj = &obj;
    auto& bar = world.createUnborn("HealthCanvas", &obj.transform());
    u.canvas = &bar.addComponent<engine::Canvas>();
    u.slider = &bar.addComponent<engine::Slider>();
    u.slider->setMaxValue(maxHealth);
    auto& fillObj = world.createUnborn("Fill", &bar.transform());
    u.fill = &fillObj.addComponent<engine::Image>();
    auto& smokeObj = world.createUnborn("EnemySmoke", &obj.transform());
    u.smoke = &smokeObj.addComponent<engine::ParticleSystem>();
    if (flying) {
      auto& flashObj = world.createUnborn("ParticleExplosion", &obj.transform());
      u.explosionFlash = &flashObj.addComponent<engine::ParticleSystem>();
      u.explosionFlash->playOnAwake = false;
      u.body = &obj.addComponent<engine::Rigidbody>();
      u.body->setIsKinematic(true);
      u.body->setUseGravity(false);
      u.turret = &obj.addComponent<Turret>();
      u.flight = &obj.addComponent<FlyingEnemyMovement>();
    }
    u.flash = &obj.addComponent<HitFlash>();
    obj.addComponent<PlayerDamageMultiplier>();
    u.state = &obj.addComponent<UnitOnScreen>();
    auto& health = obj.addComponent<Health>();
    health.m_Slider = u.slider;
    health.m_FillImage = u.fill;
    health.scoreValue = score;
    health.DeadSpawns = {engine::Ref<engine::GameObject>(wreckTemplate.get()),
                         engine::Ref<engine::GameObject>(popupTemplate.get())};
    world.bringToLife(obj);
    return u;
  }

  // Through the activation contact, and the wake's tenth of a second.
  void wake(Unit& u) {
    u.state->onTriggerEnter(volume("Activate", {0, -50, 0}));
    frames(7);
    ASSERT_EQ(u.obj->tag, "Enemy");
  }

  engine::GameObject* camera = nullptr;
  Combo* combo = nullptr;
  GameManager* gm = nullptr;
  std::unique_ptr<engine::GameObject> wreckTemplate, popupTemplate;
  std::deque<Unit> units;
};

}  // namespace level_testing
