// The special weapon: its lock after creation, the fire interval, volleys and the cap.
#include "game/player/PlayerSuperRocket.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/SpecialCounter.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using arms_testing::ArmsTest;

class SpecialTest : public ArmsTest {
 protected:
  // Builds the helicopter unborn and brings it to life last, so the weapon starts with its launch
  // points and settings in place. The helicopter is not moved from its default place, which lets
  // the tests compare local offsets with world positions.
  PlayerSuperRocket& makeSpecial(std::initializer_list<engine::vec3> points) {
    auto& heli = world.createUnborn("Heli");
    auto& special = heli.addComponent<PlayerSuperRocket>();
    // The list starts with one empty slot, which would otherwise be filled from the scene and add
    // a launch point.
    special.superWeaponSpawn.clear();
    for (const auto& p : points) {
      auto& point = world.createUnborn("Spawn", &heli.transform());
      point.transform().setLocalPosition(p);
      special.superWeaponSpawn.emplace_back(&point.transform());
    }
    special.superWeapon = rocketTemplate.get();
    // Seconds between two launches.
    special.fireRate = 3;
    world.bringToLife(heli);
    return special;
  }
  int rockets() const { return count("Rocket(Clone)"); }

  std::unique_ptr<engine::GameObject> rocketTemplate = engine::World::createTemplate("Rocket");
};

// The requests fall on both sides of each limit: 0.4 and 0.6 seconds around the lock, then 2.9 and
// 3.1 seconds after the first launch. A refused request costs nothing and does not restart the
// interval.
TEST_F(SpecialTest, LockedForHalfASecondThenOnePerInterval) {
  GameManager::specialAmount = 2;
  auto& special = makeSpecial({{0, 0, 1}});
  seconds(0.4f);
  special.SuperWeapon();
  EXPECT_EQ(rockets(), 0) << "still locked";
  EXPECT_EQ(GameManager::specialAmount, 2);

  seconds(0.2f);
  special.SuperWeapon();
  EXPECT_EQ(rockets(), 1);
  EXPECT_EQ(GameManager::specialAmount, 1);

  seconds(2.9f);
  special.SuperWeapon();
  EXPECT_EQ(rockets(), 1) << "within fireRate of the last one; the request is not kept";
  seconds(0.2f);
  // Checked after the interval has ended but before a new request, which shows that the refused
  // one was dropped and not queued.
  EXPECT_EQ(rockets(), 1);
  special.SuperWeapon();
  EXPECT_EQ(rockets(), 2);
  EXPECT_EQ(GameManager::specialAmount, 0);

  // Longer than the interval, so the empty count is the one thing left to refuse the request.
  seconds(4);
  special.SuperWeapon();
  EXPECT_EQ(rockets(), 2) << "none left";
}

TEST_F(SpecialTest, TimeSpentDisabledDoesNotCountTowardTheLock) {
  GameManager::specialAmount = 1;
  auto& special = makeSpecial({{0, 0, 1}});
  frame();
  special.setEnabled(false);
  // The lock has counted a single frame before this. If disabled time counted, two seconds would
  // have ended it; instead a further 0.6 enabled seconds are needed.
  seconds(2);
  special.SuperWeapon();
  EXPECT_EQ(rockets(), 0);
  special.setEnabled(true);
  seconds(0.6f);
  special.SuperWeapon();
  EXPECT_EQ(rockets(), 1);
}

// Rockets are created in the order of the launch points, so the indices below match the list. The
// count drops by one for the volley, from 2 to 1, not by three.
TEST_F(SpecialTest, EveryLaunchPointFiresAndTheVolleyCostsOne) {
  GameManager::specialAmount = 2;
  auto& special = makeSpecial({{-3, 0, 0}, {0, 0, 2}, {3, 0, 0}});
  seconds(1);
  special.SuperWeapon();
  auto volley = named("Rocket(Clone)");
  ASSERT_EQ(volley.size(), 3u);
  EXPECT_FLOAT_EQ(volley[0]->transform().position().x, -3);
  EXPECT_FLOAT_EQ(volley[1]->transform().position().z, 2);
  EXPECT_FLOAT_EQ(volley[2]->transform().position().x, 3);
  EXPECT_EQ(GameManager::specialAmount, 1);
}

TEST_F(SpecialTest, EmptyFirstSlotTakesTheScenesSpawner) {
  auto& spawner = world.createObject("SuperRocketSpawner");
  spawner.transform().setPosition({7, 8, 9});
  GameManager::specialAmount = 1;
  auto& heli = world.createUnborn("Heli");
  // makeSpecial is not used because it removes the empty slot this test is about. Coming to life
  // fills that slot with the spawner's transform, and the rocket then starts from there.
  auto& special = heli.addComponent<PlayerSuperRocket>();  // default: one empty slot
  special.superWeapon = rocketTemplate.get();
  world.bringToLife(heli);
  ASSERT_EQ(special.superWeaponSpawn.size(), 1u);
  EXPECT_EQ(special.superWeaponSpawn[0].get(), &spawner.transform());
  seconds(1);
  special.SuperWeapon();
  ASSERT_EQ(rockets(), 1);
  EXPECT_EQ(named("Rocket(Clone)")[0]->transform().position(), engine::vec3(7, 8, 9));
}

// No launch is needed: a single enabled frame brings 3 down to 2 and passes the result to the
// counter.
TEST_F(SpecialTest, CapsAtTwoWhileEnabled) {
  GameManager::specialAmount = 3;
  makeSpecial({{0, 0, 1}});
  frame();
  EXPECT_EQ(GameManager::specialAmount, 2);
  EXPECT_EQ(SpecialCounter::count, 2);
}

}  // namespace
