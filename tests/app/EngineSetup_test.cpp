// What the executable's engine set-up adds to a scene load: the preferences reach the disk.
#include "app/EngineSetup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../engine/scene/SceneTestKit.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"

namespace {

using namespace engine;

// Stores progress on its way out, as the level run manager does when its scene goes.
class SavesOnItsWayOut : public Behaviour {
  ENGINE_COMPONENT(SavesOnItsWayOut)
  void onDisable() override { Prefs::setInt("Score", 4321); }
};

class EngineSetupTest : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    scenetest::registerTestType<SavesOnItsWayOut>();
    dataDir_ = root_.string() + "-data";
    std::filesystem::create_directories(dataDir_);
    setDataDir(dataDir_);
    Prefs::closeForTests();
  }
  void TearDown() override {
    Prefs::closeForTests();
    setDataDir({});
    std::filesystem::remove_all(dataDir_);
    SceneFixture::TearDown();
  }
  std::filesystem::path dataDir_;
};

// A process killed in the next scene must not take the last scene's progress with it.
TEST_F(EngineSetupTest, WhatTheOldSceneStoresOnItsWayOutIsOnDiskOnceTheNextSceneLoads) {
  write("scenes/Level.scene.json",
        R"({"objects": [{"name": "Run", "components": [{"type": "SavesOnItsWayOut"}]}]})");
  write("scenes/Menu.scene.json", R"({"objects": [{"name": "Menu"}]})");
  SceneManager scenes(*world_);
  scenes.setBuildList({"scenes/Level.scene.json", "scenes/Menu.scene.json"});
  app::startEngineServices(*world_, scenes, true, true);
  ASSERT_TRUE(scenes.loadSceneNow(0));
  ASSERT_TRUE(scenes.loadSceneNow(1));

  std::ifstream file(dataDir_ / "prefs.json");
  ASSERT_TRUE(file) << "nothing was written";
  auto stored = nlohmann::json::parse(file);
  EXPECT_EQ(stored["int"]["Score"], 4321);
  app::stopEngineServices();
}

}  // namespace
