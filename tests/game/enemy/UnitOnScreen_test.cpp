// Sleeping, waking and removed units, the boss warning, and the path-mover trigger.
#include "game/enemy/UnitOnScreen.h"

#include <gtest/gtest.h>

#include "game/enemy/Drone.h"
#include "game/enemy/FlyingEnemyMovement.h"
#include "game/enemy/LevelTriggersManager.h"
#include "game/enemy/LinearMove.h"
#include "game/enemy/Turret.h"
#include "game/enemy/Turret2.h"
#include "tests/game/enemy/LevelFixture.h"

namespace {
using level_testing::kFrame;

// Follows a unit from birth to removal: it is built unborn, falls asleep over its first two
// frames, wakes 0.1 s after an "Activate" contact and goes away on a "Destroy" contact. Most cases
// hand a tagged volume straight to onTriggerEnter, so they must first run a few frames to have the
// unit asleep; one case moves real colliders instead and lets the physics report the contacts. The
// boss cases reuse the same units and add a level manager that holds the warning. The last cases
// cover a separate trigger that starts the movement of a vehicle found by its name.
class UnitOnScreenTest : public level_testing::LevelTest {
 protected:
  // Plain pointers that nothing clears: once a case destroys a part, partsOn and partsOff must not
  // be called for that unit any more.
  struct Unit {
    engine::GameObject* obj;
    UnitOnScreen* state;
    Turret* turret;
    Turret2* turret2;
    LinearMove* mover;
    FlyingEnemyMovement* flight;
  };
  // The tag and all five components are in place before bringToLife, so no component starts on a
  // half-built unit.
  Unit makeUnit(const std::string& name = "Tank", const std::string& tag = "Enemy") {
    auto& obj = world.createUnborn(name);
    obj.tag = tag;
    Unit u{&obj, nullptr, nullptr, nullptr, nullptr, nullptr};
    u.turret = &obj.addComponent<Turret>();
    u.turret2 = &obj.addComponent<Turret2>();
    u.mover = &obj.addComponent<LinearMove>();
    u.flight = &obj.addComponent<FlyingEnemyMovement>();
    u.state = &obj.addComponent<UnitOnScreen>();
    world.bringToLife(obj);
    return u;
  }
  // Turrets and mover are switched by their own active flag, the flight by its component's enabled
  // state. Both helpers ask for all four parts, so a unit that is only half switched fails partsOn
  // as well as partsOff.
  static bool partsOn(const Unit& u) {
    return u.turret->active && u.turret2->active && u.mover->active && u.flight->enabled();
  }
  static bool partsOff(const Unit& u) {
    return !u.turret->active && !u.turret2->active && !u.mover->active && !u.flight->enabled();
  }
};

TEST_F(UnitOnScreenTest, SleepingUnitIsSwitchedOffFromTheFrameAfterItsFirstGuiEventOn) {
  Unit u = makeUnit();
  frame();
  // The first frame's GUI events only ask; the switch-off comes a frame later.
  EXPECT_TRUE(partsOn(u));
  EXPECT_EQ(u.obj->tag, "Enemy");
  frame();
  EXPECT_TRUE(partsOff(u));
  EXPECT_EQ(u.obj->tag, "Untagged");
  // A turret that re-arms itself while the unit sleeps is switched off again.
  u.turret->active = true;
  frame();
  EXPECT_FALSE(u.turret->active);
  // Time alone must not wake a unit; only a contact does.
  frames(300);
  EXPECT_TRUE(partsOff(u));
  EXPECT_FALSE(u.state->visible);
}

// The contact sets visible at once, while tag and parts wait for the delay. At 60 frames per
// second 0.1 s is six frames: after 1 + 4 = 5 the unit must still sleep, after 7 it must be awake.
// The sixth frame is left unchecked, since rounding decides it.
TEST_F(UnitOnScreenTest, WakesTheTenthOfASecondAfterTheActivateContact) {
  Unit u = makeUnit();
  engine::Collider& activate = volume("Activate", {0, 0, 100});
  frames(3);
  u.state->onTriggerEnter(activate);
  EXPECT_TRUE(u.state->visible);
  EXPECT_EQ(u.obj->tag, "Untagged");
  // Still asleep for 0.1 s, the GUI events' last switch-off included.
  frame();
  EXPECT_TRUE(partsOff(u));
  frames(4);
  EXPECT_EQ(u.obj->tag, "Untagged");
  frames(2);
  EXPECT_EQ(u.obj->tag, "Enemy");
  EXPECT_TRUE(partsOn(u));
  // Awake units are left alone.
  u.turret->active = false;
  frames(5);
  EXPECT_FALSE(u.turret->active);
}

TEST_F(UnitOnScreenTest, PausedGameHoldsTheWake) {
  Unit u = makeUnit();
  frames(2);
  u.state->onTriggerEnter(volume("Activate", {0, 0, 100}));
  engine::Time::setTimeScale(0);
  // Sixty frames would be ten times the delay if it ran on unscaled time. With the scale at zero
  // none of it passes, so the wake still needs its seven frames afterwards.
  frames(60);
  EXPECT_EQ(u.obj->tag, "Untagged");
  engine::Time::setTimeScale(1);
  frames(7);
  EXPECT_EQ(u.obj->tag, "Enemy");
}

TEST_F(UnitOnScreenTest, DestroyVolumeRemovesTheUnitAsNotAwake) {
  Unit u = makeUnit();
  frames(2);
  u.state->onTriggerEnter(volume("Activate", {0, 0, 100}));
  // Ten frames carry the unit past its wake, so the removal starts from an awake unit and visible
  // has to fall back to false.
  frames(10);
  u.state->onTriggerEnter(volume("Destroy", {0, 0, -100}));
  EXPECT_FALSE(u.state->visible);
  // The contact only requests the removal; the object is gone once a frame has run.
  frame();
  EXPECT_EQ(count("Tank"), 0);
}

struct BossCase {
  const char* name;
  bool warns;
  bool survivesDestroyVolume;
};

class UnitOnScreenBossTest : public UnitOnScreenTest,
                             public ::testing::WithParamInterface<BossCase> {};

TEST_P(UnitOnScreenBossTest, OnlyTheUnitNamedExactlyBossWarnsOnceAndIgnoresRemoval) {
  const BossCase c = GetParam();
  GameManager& gm = makeLevelManager();
  // The warning is the manager's first notification, so the order of that list matters.
  engine::GameObject& warning = *gm.notifications[0];
  Unit u = makeUnit(c.name);
  frames(2);
  engine::Collider& activate = volume("Activate", {0, 0, 100});
  u.state->onTriggerEnter(activate);
  EXPECT_EQ(warning.activeSelf(), c.warns);
  // Scene data switches the notice off; a second activation does not raise it again.
  warning.setActive(false);
  // No frame runs between the two contacts, so the second one finds a unit that is already visible
  // but still waiting to wake.
  u.state->onTriggerEnter(activate);
  EXPECT_FALSE(warning.activeSelf());

  u.state->onTriggerEnter(volume("Destroy", {0, 0, -100}));
  frame();
  EXPECT_EQ(count(c.name), c.survivesDestroyVolume ? 1 : 0);
}

// The name is compared whole and with its case. A boss instantiated from a template carries the
// "(Clone)" suffix and so counts as an ordinary unit: no warning, and the "Destroy" volume removes
// it.
INSTANTIATE_TEST_SUITE_P(Names, UnitOnScreenBossTest,
                         ::testing::Values(BossCase{"BOSS", true, true},
                                           BossCase{"BOSS(Clone)", false, false},
                                           BossCase{"Boss", false, false}));

TEST_F(UnitOnScreenTest, BossWakingWithoutALevelManagerSkipsTheWarning) {
  Unit u = makeUnit("BOSS");
  frames(2);
  u.state->onTriggerEnter(volume("Activate", {0, 0, 100}));
  // Runs past the delay: reaching the "Enemy" tag shows that the absent manager did not cut the
  // wake short.
  frames(10);
  EXPECT_EQ(u.obj->tag, "Enemy");
}

// The "Drone" tag is exempt both ways: sleeping does not clear it and waking does not replace it
// with "Enemy".
TEST_F(UnitOnScreenTest, DroneKeepsItsTagAndOnlyItsComponentIsSwitched) {
  auto& obj = world.createUnborn("Drone");
  obj.tag = "Drone";
  auto& drone = obj.addComponent<Drone>();
  auto& state = obj.addComponent<UnitOnScreen>();
  world.bringToLife(obj);
  frames(2);
  EXPECT_FALSE(drone.enabled());
  EXPECT_EQ(obj.tag, "Drone");
  state.onTriggerEnter(volume("Activate", {0, 0, 100}));
  frames(7);
  EXPECT_TRUE(drone.enabled());
  EXPECT_EQ(obj.tag, "Drone");
}

// Waking writes "Enemy" instead of restoring an earlier tag: the crate was never given one and
// still ends up with it.
TEST_F(UnitOnScreenTest, UnitWithoutPartsStillChangesItsTag) {
  auto& obj = world.createUnborn("Crate");
  auto& state = obj.addComponent<UnitOnScreen>();
  world.bringToLife(obj);
  frames(2);
  EXPECT_EQ(obj.tag, "Untagged");
  state.onTriggerEnter(volume("Activate", {0, 0, 100}));
  frames(7);
  EXPECT_EQ(obj.tag, "Enemy");
}

TEST_F(UnitOnScreenTest, PartDestroyedMeanwhileIsSkipped) {
  Unit u = makeUnit();
  frames(2);
  // The turret goes after the unit has already switched it off once. Both the next sleeping frame
  // and the later wake must pass over it and still reach the mover.
  engine::destroy(*u.turret);
  frame();
  u.state->onTriggerEnter(volume("Activate", {0, 0, 100}));
  frames(7);
  EXPECT_EQ(u.obj->tag, "Enemy");
  EXPECT_TRUE(u.mover->active);
}

// The level's own volume, moving with the rig, wakes and removes units through the physics.
TEST_F(UnitOnScreenTest, MovingActivateAndDestroyVolumesWakeAndRemoveThroughContacts) {
  Unit u = makeUnit();
  u.obj->addComponent<engine::BoxCollider>().setIsTrigger(true);
  auto& rig = world.createObject("Volumes");
  rig.addComponent<engine::Rigidbody>().setIsKinematic(true);
  auto& activate = world.createObject("Activate", &rig.transform());
  activate.tag = "Activate";
  activate.transform().setLocalPosition({0, 0, 40});
  activate.addComponent<engine::BoxCollider>().setIsTrigger(true);
  auto& remove = world.createObject("Destroy", &rig.transform());
  remove.tag = "Destroy";
  remove.transform().setLocalPosition({0, 0, -40});
  remove.addComponent<engine::BoxCollider>().setIsTrigger(true);
  // With the rig at z = -60 the volumes start at z = -20 and z = -100, both short of the unit at
  // the origin. At 0.5 per frame "Activate" is centred on the unit after 40 frames and "Destroy"
  // 160 frames later. The loop limits of 200 and 400 leave room and turn a missed contact into a
  // failed check instead of an endless loop.
  rig.transform().setPosition({0, 0, -60});

  for (int k = 0; k < 200 && !u.state->visible; ++k) {
    rig.transform().translate({0, 0, 0.5f});
    frame();
  }
  ASSERT_TRUE(u.state->visible);
  frames(7);
  EXPECT_EQ(u.obj->tag, "Enemy");
  for (int k = 0; k < 400 && count("Tank") > 0; ++k) {
    rig.transform().translate({0, 0, 0.5f});
    frame();
  }
  EXPECT_EQ(count("Tank"), 0);
}

class LevelTriggersManagerTest : public level_testing::LevelTest {};

TEST_F(LevelTriggersManagerTest, PlayerEntryStartsTheNamedVehiclesPath) {
  auto& truck = world.createObject("Truck");
  auto& mover = truck.addComponent<LinearMove>();
  mover.setEnabled(false);
  auto& obj = world.createUnborn("TruckTrigger");
  auto& trigger = obj.addComponent<LevelTriggersManager>();
  trigger.objName = "Truck";
  world.bringToLife(obj);

  // Only the "Player" volume counts. A repeated entry leaves the mover on, so the trigger switches
  // it on and does not toggle it.
  trigger.onTriggerEnter(volume("Enemy"));
  EXPECT_FALSE(mover.enabled());
  trigger.onTriggerEnter(volume("Player"));
  EXPECT_TRUE(mover.enabled());
  trigger.onTriggerEnter(volume("Player"));
  EXPECT_TRUE(mover.enabled());
}

TEST_F(LevelTriggersManagerTest, NameOfNoActiveVehicleStartsNothing) {
  // An inactive object is not found by its name, so the trigger has nothing to start and must cope
  // with that.
  auto& hidden = world.createObject("Truck");
  hidden.addComponent<LinearMove>().setEnabled(false);
  hidden.setActive(false);
  auto& obj = world.createUnborn("TruckTrigger");
  auto& trigger = obj.addComponent<LevelTriggersManager>();
  trigger.objName = "Truck";
  world.bringToLife(obj);
  EXPECT_NO_FATAL_FAILURE(trigger.onTriggerEnter(volume("Player")));
  EXPECT_FALSE(hidden.getComponent<LinearMove>()->enabled());
}

}  // namespace
