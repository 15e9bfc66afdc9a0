// The stand-ins as the executable sets them up from the game's settings file.
#include "game/services/Register.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/services/Services.h"
#include "engine/storage/Config.h"
#include "game/services/GPGManager.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace engine;
using namespace engine::services;

namespace {

// Builds on the storage fixture: its SetUp comes first because the settings file is written into
// its folder, and its TearDown comes last.
class ServiceStandInsTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    writeFile(dir / "game.json", R"({"ads": {"latencySeconds": 0},
        "gameServices": {"latencySeconds": 0, "rammingSteps": 2,
                         "achievements": {"ramming": "ram-id"}}})");
    // The settings must be loaded before configureServiceStandIns, which takes the latencies and
    // the achievement's steps from them.
    ASSERT_TRUE(Config::load(dir / "game.json"));
  }
  void TearDown() override {
    Config::resetForTests();
    services::reset();
    mainThread::clear();
    ProcessState::reset();
    StorageTest::TearDown();
  }
};

TEST_F(ServiceStandInsTest, TheRammingAchievementTakesItsStepsAndOfflineReachesBothSdks) {
  configureServiceStandIns(dir, false);
  gameServices().activate();
  gameServices().localUser().authenticate(nullptr);
  ASSERT_TRUE(finishPendingAnswers(std::chrono::seconds(10)));
  std::vector<bool> steps;
  for (int n = 0; n < 2; ++n)
    gameServices().incrementAchievement("ram-id", 1, [&](bool ok) { steps.push_back(ok); });
  ASSERT_TRUE(finishPendingAnswers(std::chrono::seconds(10)));
  EXPECT_EQ(steps, (std::vector<bool>{true, true}));
  auto stored = nlohmann::json::parse(readFile(dir / "cloud/achievements.json"));
  EXPECT_EQ(stored["achievements"]["ram-id"]["unlocked"], true) << "two steps of two";

  services::reset();
  configureServiceStandIns(dir, true);
  EXPECT_TRUE(localAds()->settings().offline);
  // An optional tells a refused sign-in, which is false, from a callback that never came, which
  // leaves it empty.
  std::optional<bool> signedIn;
  gameServices().activate();
  gameServices().localUser().authenticate([&](bool ok) { signedIn = ok; });
  ASSERT_TRUE(finishPendingAnswers(std::chrono::seconds(10)));
  EXPECT_EQ(signedIn, false);
}

// Scene files refer to components by these names, so a missing registration would break them
// without any compile error.
TEST(ServicesRegistration, EveryComponentTypeIsKnownByName) {
  registerServicesComponents();
  for (const char* name : {"GoogleAdsManager", "ActivateAd", "GPGManager", "GPGMenuButtons"})
    EXPECT_NE(ComponentRegistry::find(name), nullptr) << name;
  EXPECT_NE(ComponentRegistry::find("GPGManager")->operation("UnlockAchievement"), nullptr);
}

}  // namespace
