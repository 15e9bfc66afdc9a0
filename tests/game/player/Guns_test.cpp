// The weapon switch and the three guns: ToggleShooting, PlayerBullets, StopShells,
// PlayerLasers, LaserDecay, LaserSpawnOrient and PlayerPlasma.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerBullets.h"
#include "game/player/PlayerLasers.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerPlasma.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/ToggleShooting.h"
#include "tests/game/player/ObjectCount.h"

namespace {
using engine::quat;
using engine::vec3;
namespace math = engine::math;
// Fixed step, so waits can be counted in frames: 0.25 s is 15 frames and 0.5 s is 30.
constexpr float kDt = 1.0f / 60;

class GunTest : public ::testing::Test {
 protected:
  // Members are built before a constructor body runs, so the reset comes after world and shot
  // exist but ahead of SetUp() and the test body.
  GunTest() { engine::ProcessState::reset(); }
  ~GunTest() override { engine::inputEvents::setButton("Fire1", false); }

  void frame() {
    engine::inputEvents::beginFrame();
    world.frame(kDt);
  }
  // The button is a level, not a pulse: it stays down across later frame() calls, including their
  // beginFrame(), until fire(false).
  void fire(bool held) { engine::inputEvents::setButton("Fire1", held); }
  int count(const std::string& name) { return player_testing::countNamed(world, name); }
  // Keeps overwriting the match, so the object furthest along the world's list wins; nullptr when
  // nothing has the name. Empty slots in the list are skipped.
  engine::GameObject* last(const std::string& name) {
    engine::GameObject* found = nullptr;
    for (auto& o : world.objects())
      if (o && o->name == name) found = o.get();
    return found;
  }
  engine::ParticleSystem& effect(engine::GameObject& parent, const std::string& name) {
    auto& ps = world.createObject(name, &parent.transform()).addComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    // playOnAwake is cleared only after the component has been added, so this also silences an
    // effect that started on being added. A later isPlaying() can then be credited to the gun.
    ps.stop(true, engine::StopBehavior::StopEmittingAndClear);
    return ps;
  }

  engine::World world;
  // Owned by the test and not by the world, so count("Shot(Clone)") sees fired copies and not the
  // template. Guns hold it as a raw pointer, so it must outlive their last shot.
  std::unique_ptr<engine::GameObject> shot = engine::World::createTemplate("Shot");
};

// ---------------------------------------------------------------- weapon switch

TEST_F(GunTest, SwitchingOffHidesTheJoystickZeroesTheShieldTimerAndStopsEveryWeapon) {
  auto& joyObject = world.createObject("Joystick");
  auto& joy = joyObject.addComponent<Joystick>();
  // Created unborn so that the weapons, their flags and the shield values are all in place before
  // bringToLife() runs the start-up code.
  auto& heli = world.createUnborn("Heli");
  auto& shield = heli.addComponent<PlayerSheild>();
  shield.sheildTimer = 8;
  // Deliberately different from sheildTimer: the value goes 3, then 0 when switched off, then 8
  // when switched on, which shows a refill from sheildTimer and not a return to the old 3.
  shield.sheildTime = 3;
  auto& special = heli.addComponent<PlayerSuperRocket>();
  auto& missiles = heli.addComponent<PlayerMissiles>();
  auto& gun = heli.addComponent<PlayerBullets>();
  auto& plasma = heli.addComponent<PlayerPlasma>();
  plasma.active = true;
  auto& lasers = heli.addComponent<PlayerLasers>();
  lasers.active = true;
  auto& toggle = heli.addComponent<ToggleShooting>();
  world.bringToLife(heli);

  toggle.ToggleComponents(false);
  EXPECT_FALSE(joy.enabled());
  EXPECT_FALSE(joyObject.activeSelf());
  EXPECT_EQ(shield.sheildTime, 0);
  // The shield is the exception among the parts: its time is emptied but the component stays
  // enabled, while the five weapons below are disabled.
  EXPECT_TRUE(shield.enabled());
  for (engine::Component* c :
       std::initializer_list<engine::Component*>{&special, &missiles, &gun, &plasma, &lasers})
    EXPECT_FALSE(c->enabled()) << c->typeName();
  // The laser and plasma flags are the template's.
  EXPECT_TRUE(plasma.active);
  EXPECT_TRUE(lasers.active);

  toggle.ToggleComponents(true);
  EXPECT_TRUE(joy.enabled());
  EXPECT_TRUE(joyObject.activeSelf());
  EXPECT_EQ(shield.sheildTime, 8);
  for (engine::Component* c :
       std::initializer_list<engine::Component*>{&special, &missiles, &gun, &plasma, &lasers})
    EXPECT_TRUE(c->enabled()) << c->typeName();
}

TEST_F(GunTest, ASwitchWithoutWeaponsOrJoystickSkipsWhatIsMissing) {
  // A template with its main gun only, and no joystick in the scene.
  auto& heli = world.createUnborn("Heli");
  auto& gun = heli.addComponent<PlayerBullets>();
  auto& toggle = heli.addComponent<ToggleShooting>();
  world.bringToLife(heli);
  // Precondition of the case: a joystick left registered by another test would hide a missing null
  // check in the switch.
  ASSERT_FALSE(Joystick::i);
  toggle.ToggleComponents(false);
  EXPECT_FALSE(gun.enabled());
  toggle.ToggleComponents(true);
  EXPECT_TRUE(gun.enabled());
}

// ---------------------------------------------------------------- main gun

class MainGunTest : public GunTest {
 protected:
  void SetUp() override {
    heli = &world.createObject("Heli");
    gun = &heli->addComponent<PlayerBullets>();
    gun->shot = shot.get();
    // The left muzzle is added first and the right one second, so last() returns the shot from x =
    // 1 after a volley.
    for (float x : {-1.0f, 1.0f}) {
      auto& muzzle = world.createObject("Muzzle", &heli->transform());
      muzzle.transform().setLocalPosition({x, 0, 2});
      gun->shotSpawn.emplace_back(&muzzle.transform());
    }
    flash = &effect(*heli, "Flash");
    gun->MuzzleFlashes.emplace_back(flash);
  }
  engine::GameObject* heli = nullptr;
  PlayerBullets* gun = nullptr;
  engine::ParticleSystem* flash = nullptr;
};

TEST_F(MainGunTest, NothingFiresWhileTheButtonIsUp) {
  for (int n = 0; n < 10; ++n) frame();
  EXPECT_EQ(count("Shot(Clone)"), 0);
  EXPECT_FALSE(flash->isPlaying());
}

TEST_F(MainGunTest, AVolleyIsOneShotPerMuzzleWithTheFlashes) {
  gun->fireRate = 0.25f;
  fire(true);
  frame();
  EXPECT_EQ(count("Shot(Clone)"), 2);
  EXPECT_TRUE(flash->isPlaying());
  // The helicopter sits unrotated at the origin, so the muzzle's local (1, 0, 2) is also its world
  // position. The bare template has nothing to move it, which allows an exact comparison.
  EXPECT_EQ(last("Shot(Clone)")->transform().position(), vec3(1, 0, 2));
  // 0.25 s between volleys: the next comes 15 or 16 frames later.
  for (int n = 0; n < 14; ++n) frame();
  // 14 frames after the volley only 0.233 s have passed. Two more make 0.267 s, past the 0.25 s
  // wait, and rounding decides which of the two fires. A third volley is still far off, so the
  // count is exactly 4.
  EXPECT_EQ(count("Shot(Clone)"), 2);
  frame();
  frame();
  EXPECT_EQ(count("Shot(Clone)"), 4);
}

TEST_F(MainGunTest, ARateOfZeroFiresEveryFrameAndAStoppedClockOnlyOnce) {
  fire(true);
  for (int n = 0; n < 5; ++n) frame();
  // Five frames with two muzzles give 10 shots; no frame is skipped at a rate of zero.
  EXPECT_EQ(count("Shot(Clone)"), 10);
  engine::Time::setTimeScale(0);
  for (int n = 0; n < 5; ++n) frame();
  // With the clock stopped one more volley may still be due, hence at most 10 + 2 = 12. Firing on
  // each of the five frames would give 20.
  EXPECT_LE(count("Shot(Clone)"), 12);
}

TEST_F(MainGunTest, BulletsLeaveLevelHoweverTheHelicopterPitchesAndRolls) {
  heli->transform().setRotation(math::euler(20, 30, 0));
  fire(true);
  frame();
  const quat r = last("Shot(Clone)")->transform().rotation();
  // Of the pitch of 20 and heading of 30 degrees only the heading may survive in the bullet's
  // rotation.
  EXPECT_LT(math::angle(r, math::euler(0, 30, 0)), 1e-3f);

  // With roll as well the heading is the twist about the vertical axis: no x or z part.
  const quat twisted = PlayerBullets::LevelHeading(math::euler(-35, 120, 50));
  // Compared exactly, since the two parts are to be dropped, not merely small. A unit quaternion
  // with only y and w turns about the vertical axis, which is why the forward direction below has
  // no height.
  EXPECT_EQ(twisted.x, 0);
  EXPECT_EQ(twisted.z, 0);
  EXPECT_NEAR(glm::length(twisted), 1, 1e-6);
  const vec3 ahead = twisted * math::kForward;
  EXPECT_NEAR(ahead.y, 0, 1e-6);
}

TEST_F(MainGunTest, NoMuzzlesMeansNoBulletsButTheFlashesStillPlay) {
  // Flashes are played per volley and not per muzzle, so an empty muzzle list must not end the
  // volley early.
  gun->shotSpawn.clear();
  gun->fireRate = 0.1f;
  fire(true);
  frame();
  EXPECT_EQ(count("Shot(Clone)"), 0);
  EXPECT_TRUE(flash->isPlaying());
}

TEST_F(MainGunTest, ASwitchedOffGunKeepsItsTimingAndFiresOnceItIsDue) {
  gun->fireRate = 1;
  fire(true);
  frame();
  ASSERT_EQ(count("Shot(Clone)"), 2);
  gun->setEnabled(false);
  for (int n = 0; n < 10; ++n) frame();
  gun->setEnabled(true);
  frame();
  // Only about 11 frames, or 0.18 s, have passed since the first volley, so switching the gun back
  // on must not reset its wait. The 60 frames that follow bring the total to about 1.18 s: one
  // more volley is due, and time spent switched off earns no extra ones.
  EXPECT_EQ(count("Shot(Clone)"), 2);
  for (int n = 0; n < 60; ++n) frame();
  EXPECT_EQ(count("Shot(Clone)"), 4);
}

TEST_F(MainGunTest, ShellCasingsStopWhenFireIsLetGo) {
  auto& shells = effect(*heli, "Shells");
  auto& stopper = shells.gameObject().addComponent<StopShells>();
  // Disabled on the source before cloning, so the check on the copy proves that the component
  // enables itself.
  stopper.setEnabled(false);
  auto& clone = engine::instantiate(shells.gameObject());
  auto* copyShells = clone.getComponent<engine::ParticleSystem>();
  // Whatever the template says, it runs.
  EXPECT_TRUE(clone.getComponent<StopShells>()->enabled());
  copyShells->play();
  fire(true);
  frame();
  EXPECT_TRUE(copyShells->isEmitting());
  fire(false);
  frame();
  // Checks emission and not isPlaying(): casings already in the air may finish after the trigger
  // is released.
  EXPECT_FALSE(copyShells->isEmitting());
}

// ---------------------------------------------------------------- lasers

class LaserTest : public GunTest {
 protected:
  void SetUp() override {
    heli = &world.createObject("Heli");
    lasers = &heli->addComponent<PlayerLasers>();
    lasers->active = true;
    lasers->laser = shot.get();
    lasers->fireRate = 0.5f;
    // YAngle differs between the muzzles, 0 and 30, so a beam that took its heading from the wrong
    // side would be noticed.
    left = &muzzle("LaserL", -1, 0);
    right = &muzzle("LaserR", 1, 30);
    lasers->laserSpawnL = &left->transform();
    lasers->laserSpawnR = &right->transform();
    lasers->flashL = &effect(*heli, "FlashL");
    lasers->flashR = &effect(*heli, "FlashR");
  }
  engine::GameObject& muzzle(const std::string& name, float x, float yAngle) {
    auto& m = world.createObject(name, &heli->transform());
    m.transform().setLocalPosition({x, 0, 1});
    m.addComponent<LaserSpawnOrient>().YAngle = yAngle;
    return m;
  }
  // Lists beams in the world's order, which the tests index by: each volley adds left then right,
  // so 0 and 1 are the first pair, 2 and 3 the second.
  std::vector<engine::GameObject*> beams() {
    std::vector<engine::GameObject*> out;
    for (auto& o : world.objects())
      if (o && o->name == "Shot(Clone)") out.push_back(o.get());
    return out;
  }
  engine::GameObject* heli = nullptr;
  PlayerLasers* lasers = nullptr;
  engine::GameObject* left = nullptr;
  engine::GameObject* right = nullptr;
};

TEST_F(LaserTest, BeamsPointBackAlongEachMuzzlesFixedHeading) {
  heli->transform().setRotation(math::euler(10, 70, -20));
  frame();  // the muzzles take their headings
  fire(true);
  frame();
  auto fired = beams();
  ASSERT_EQ(fired.size(), 2u);
  // Each beam faces 180 degrees from its muzzle's YAngle: 0 becomes 180 and 30 becomes 210. The
  // helicopter's own 10, 70, -20 must leave no trace in either.
  EXPECT_LT(math::angle(fired[0]->transform().rotation(), math::euler(0, 180, 0)), 1e-2f);
  EXPECT_LT(math::angle(fired[1]->transform().rotation(), math::euler(0, 210, 0)), 1e-2f);
  EXPECT_TRUE(lasers->flashL->isPlaying());
  EXPECT_TRUE(lasers->flashR->isPlaying());
}

TEST_F(LaserTest, OnlyTheLatestPairFollowsTheMuzzlesInXAndZ) {
  fire(true);
  frame();
  engine::GameObject* first = beams()[0];
  for (int n = 0; n < 30; ++n) frame();  // the second pair
  ASSERT_EQ(beams().size(), 4u);
  engine::GameObject* latest = beams()[2];
  const vec3 firstAt = first->transform().position();
  // Moves on all three axes, so the checks can tell them apart: the latest beam takes the muzzle's
  // x and z but stays at height 0 although the helicopter rises to 9. The older pair must not move
  // at all.
  heli->transform().setPosition({5, 9, 7});
  frame();
  EXPECT_EQ(first->transform().position(), firstAt);
  const vec3 m = left->transform().position();
  EXPECT_EQ(latest->transform().position().x, m.x);
  EXPECT_EQ(latest->transform().position().z, m.z);
  EXPECT_EQ(latest->transform().position().y, 0);
}

TEST_F(LaserTest, ARateOfZeroNeverFiresButTheBeamsStillFollow) {
  fire(true);
  frame();
  // Zero means the opposite of what it does for PlayerBullets, where it fires every frame. Here it
  // stops new beams while the last pair keeps tracking its muzzles.
  lasers->fireRate = 0;
  for (int n = 0; n < 60; ++n) frame();
  EXPECT_EQ(beams().size(), 2u);
  heli->transform().setPosition({3, 0, 0});
  frame();
  EXPECT_EQ(beams()[1]->transform().position().x, right->transform().position().x);
}

TEST_F(LaserTest, MissingMusclesFireSingleBeamsOrNoneButKeepFlashesAndTiming) {
  lasers->laserSpawnR = nullptr;
  fire(true);
  frame();
  EXPECT_EQ(beams().size(), 1u);
  lasers->laserSpawnL = nullptr;
  // 31 frames exceed the 0.5 s wait, so a volley does come due; with both muzzles gone it adds no
  // beam but still plays the flashes.
  for (int n = 0; n < 31; ++n) frame();
  EXPECT_EQ(beams().size(), 1u);
  EXPECT_TRUE(lasers->flashR->isPlaying());
}

TEST_F(LaserTest, AnInactiveLaserGunDoesNothing) {
  lasers->active = false;
  fire(true);
  frame();
  EXPECT_TRUE(beams().empty());
}

TEST(LaserDecay, ABeamFadesOutInHalfASecondAndIsNeverDestroyed) {
  engine::ProcessState::reset();
  engine::World world;
  auto& beam = world.createObject("Beam");
  auto& render = beam.addComponent<engine::MeshRenderer>();
  auto& decay = beam.addComponent<LaserDecay>();
  decay.color = engine::Color{1, 0.2f, 0.2f, 1};
  decay.fadeSpeed = 2;
  world.frame(kDt);
  EXPECT_TRUE(render.enabled());
  // Alpha drops by fadeSpeed times the frame time, 2 / 60 or about 0.033, so one frame leaves
  // about 0.967. The 29 frames after it complete 30 steps and reach zero, give or take rounding.
  EXPECT_NEAR(render.material()->getColor("_TintColor").a, 1 - 2 * kDt, 1e-5);
  for (int n = 0; n < 29; ++n) world.frame(kDt);
  EXPECT_FALSE(render.enabled());
  EXPECT_LE(decay.color.a, 1e-5f);
  for (int n = 0; n < 60; ++n) world.frame(kDt);
  // A spent beam is hidden by disabling its renderer and the object stays, so pointers to it held
  // elsewhere remain valid.
  EXPECT_TRUE(beam.isAlive());
  EXPECT_FALSE(beam.destroyPending());
}

// ---------------------------------------------------------------- plasma

TEST_F(GunTest, PlasmaShotsKeepTheMuzzlesFullRotationAndFlash) {
  auto& heli = world.createUnborn("Heli");
  auto& muzzles = world.createObject("Muzzles", &heli.transform());
  // Nothing here hands the flash to the gun, so the object names and nesting matter:
  // "Muzzles/PlasmaFlash" is the same path the helicopter templates are checked for.
  auto& flash = effect(muzzles, "PlasmaFlash");
  auto& muzzle = world.createObject("Spawn", &heli.transform());
  muzzle.transform().setLocalPosition({0, 1, 3});
  auto& plasma = heli.addComponent<PlayerPlasma>();
  plasma.active = true;
  plasma.plasmaBall = shot.get();
  plasma.plasmaSpawn.emplace_back(&muzzle.transform());
  plasma.fireRate = 0.2f;
  world.bringToLife(heli);
  heli.transform().setRotation(math::euler(15, 40, -25));

  fire(true);
  frame();
  engine::GameObject* ball = last("Shot(Clone)");
  ASSERT_NE(ball, nullptr);
  // Pitch and roll are kept as well, unlike the main gun's bullets, which leave level.
  EXPECT_LT(math::angle(ball->transform().rotation(), math::euler(15, 40, -25)), 1e-3f);
  EXPECT_LT(math::distance(ball->transform().position(), muzzle.transform().position()), 1e-5f);
  EXPECT_TRUE(flash.isPlaying());

  plasma.active = false;
  for (int n = 0; n < 30; ++n) frame();
  // Fire is still held and 0.5 s covers more than two waits of 0.2 s, so only the cleared flag can
  // keep the count at 1.
  EXPECT_EQ(count("Shot(Clone)"), 1);
}

}  // namespace
