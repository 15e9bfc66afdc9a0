// A level template's look and the scene clean-up.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/LetterboxAverageColor.h"
#include "game/flow/LevelManager.h"
#include "game/flow/OnLevelLoadCleanUp.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::TempStore;

namespace {

// Checks how a level template's look reaches the global render settings, the letterbox painter and
// the stored menu style, and how leftover particle systems are removed around a scene change. The
// look is applied when a copy of the template comes alive, so the tests configure the template
// first, instantiate it and then read the outcome. The clean-up tests fill a world with particle
// systems, bring an OnLevelLoadCleanUp object to life and run frames until the removals have taken
// effect.
class LevelLookTest : public ::testing::Test {
 protected:
  // The render settings are static and outlive a world, so they are reset on both sides of a test;
  // otherwise fog set by one level would still be there for the next.
  LevelLookTest() { engine::RenderSettings::reset(); }
  ~LevelLookTest() override { engine::RenderSettings::reset(); }

  // A level template carrying a look, created as the level run creates it.
  LevelManager& createLevel(const std::function<void(LevelManager&)>& configure = {}) {
    templ = engine::World::createTemplate("Level");
    auto& look = templ->addComponent<LevelManager>();
    look.fogColor = {0.2f, 0.3f, 0.4f, 1};
    look.letterboxColorOnLvl = {0.5f, 0.1f, 0.1f, 1};
    // Has to happen before instantiate(): the copy applies its look as it comes alive, so a later
    // change to a field would not show until the copy is enabled again.
    if (configure) configure(look);
    return *world.instantiate(*templ).getComponent<LevelManager>();
  }

  TempStore store;
  engine::World world;
  std::unique_ptr<engine::GameObject> templ;
};

TEST_F(LevelLookTest, DefaultLookTurnsFogOnFromHundredToHundredSeventyAndLeavesTheBars) {
  // The painter has to exist before the level does, because the look is applied once, during
  // createLevel().
  auto& painter = world.createObject("Letterbox").addComponent<LetterboxAverageColor>();
  painter.color = engine::Color(0, 0, 0, 1);
  createLevel();
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_EQ(engine::RenderSettings::fogColor, engine::Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(engine::RenderSettings::fogStartDistance, 100);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance, 170);
  EXPECT_EQ(painter.color, engine::Color(0, 0, 0, 1));
  // The fallback of -1 separates a stored 0 from a key that was not written.
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Menu", -1), 0) << "Desert";
}

TEST_F(LevelLookTest, LetterboxColourAndStyleComeFromTheTemplate) {
  auto& painter = world.createObject("Letterbox").addComponent<LetterboxAverageColor>();
  createLevel([](LevelManager& l) {
    l.isFogEnabled = false;
    l.useletterboxColor = true;
    l.levelType = LevelStyle::Jungle;
  });
  EXPECT_FALSE(engine::RenderSettings::fog);
  EXPECT_EQ(painter.color, engine::Color(0.5f, 0.1f, 0.1f, 1));
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Menu", -1), 3);
}

TEST_F(LevelLookTest, AStyleOutsideTheListLeavesTheStoredStyle) {
  // Storing 4 first distinguishes a value left alone from one replaced by the default style 0.
  engine::EncryptedPrefs::setInt("Menu", 4);
  createLevel([](LevelManager& l) { l.levelType = static_cast<LevelStyle>(9); });
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Menu", -1), 4);
}

TEST_F(LevelLookTest, EnablingTheTemplateAgainAppliesTheLookAgain) {
  LevelManager& look = createLevel();
  // Fog is switched off by hand, so finding it on afterwards proves that enabling, not just
  // creation, applies the look.
  engine::RenderSettings::fog = false;
  look.gameObject().setActive(false);
  look.gameObject().setActive(true);
  EXPECT_TRUE(engine::RenderSettings::fog);
}

class CleanUpTest : public ::testing::Test {
 protected:
  engine::ParticleSystem& systemOn(const std::string& name, engine::GameObject* parent = nullptr) {
    auto& obj = world.createObject(name, parent ? &parent->transform() : nullptr);
    return obj.addComponent<engine::ParticleSystem>();
  }
  // Runs one full clean-up. The component is added while the object is unborn, so it starts up
  // with the scene already filled, and the closing frame lets the removals take effect.
  void cleanUpScene() {
    auto& obj = world.createUnborn("OnLevelLoadCleanUp");
    obj.addComponent<OnLevelLoadCleanUp>();
    world.bringToLife(obj);
    world.frame(1.0f / 60);
  }
  engine::World world;
};

// The mark may stand anywhere in the name, so "Smoke(Clone) 2" is cleaned as well. A child called
// "Sparks" is kept even though its parent is a created object.
TEST_F(CleanUpTest, RemovesSystemsOfCreatedRootsOnlyAndRestartsTime) {
  auto& created = systemOn("Explosion(Clone)");
  auto& suffixed = systemOn("Smoke(Clone) 2");
  auto& scenery = systemOn("Waterfall");
  auto& child = systemOn("Sparks", &created.gameObject());
  // Refs are taken before the clean-up because the plain references to removed systems may not be
  // used afterwards, while alive() can still be asked.
  engine::Ref<engine::ParticleSystem> createdRef(created), suffixedRef(suffixed),
      sceneryRef(scenery), childRef(child);
  // Fetched now, since the component that leads to its object will be gone when the two are
  // compared.
  engine::GameObject& createdObject = created.gameObject();
  engine::Time::setTimeScale(0);

  cleanUpScene();

  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(createdRef.alive());
  EXPECT_FALSE(suffixedRef.alive());
  EXPECT_TRUE(sceneryRef.alive());
  EXPECT_TRUE(childRef.alive()) << "only the created root carries the suffix";
  EXPECT_NE(world.find("Explosion(Clone)"), nullptr) << "the object stays, only the system goes";
  EXPECT_EQ(&createdObject, world.find("Explosion(Clone)"));
}

TEST_F(CleanUpTest, WithNoParticleSystemNothingHappens) {
  world.createObject("Prop(Clone)");
  cleanUpScene();
  EXPECT_NE(world.find("Prop(Clone)"), nullptr);
}

TEST_F(CleanUpTest, RunsAgainWhenTheSceneGoes) {
  auto& obj = world.createUnborn("OnLevelLoadCleanUp");
  obj.addComponent<OnLevelLoadCleanUp>();
  world.bringToLife(obj);
  // Created after the clean-up object came to life, so it is the removal of that object that has
  // to catch it.
  engine::Ref<engine::ParticleSystem> late(systemOn("Debris(Clone)"));
  engine::destroy(obj);
  world.frame(1.0f / 60);
  // The first frame completes the destruction of the clean-up object; the second gives the removal
  // requested on its way out time to complete.
  world.frame(1.0f / 60);
  EXPECT_FALSE(late.alive());
}

}  // namespace
