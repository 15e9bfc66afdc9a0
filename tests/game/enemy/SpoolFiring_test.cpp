// The rotary gun: one shot per barrel's share of a revolution inside the cone, at most one a
// frame, steps spent outside the cone, spooling with the turret's state.
#include "game/enemy/SpoolFiring.h"

#include "EnemyPartsFixture.h"
#include "game/enemy/Rotate.h"
#include "game/enemy/Turret.h"
#include "game/projectiles/ProjectileBase.h"

namespace enemy_testing {
namespace {

using engine::vec3;

class SpoolFiringTest : public EnemyPartsTest {
 protected:
  // A rotary gun at the origin looking along +z: a deferred-firing turret, two spawn points
  // and a barrel assembly turning at rate degrees per second about its z axis.
  SpoolFiring& gun(int barrels, float rate, float spoolUpTime = 0) {
    shot = engine::World::createTemplate("Shot");
    shot->addComponent<ProjectileBase>().Speed = 100;
    auto& o = world.createUnborn("Gun");
    turret = &o.addComponent<Turret>();
    turret->deferFiring = true;
    turret->ProjectilePrefab = shot.get();
    turret->ForwardT = &o.transform();
    for (int k = 0; k < 2; ++k)
      turret->Spawners.emplace_back(&world.createUnborn("Spawn", &o.transform()).transform());
    auto& assembly = world.createUnborn("Barrels", &o.transform());
    rotate = &assembly.addComponent<Rotate>();
    rotate->LocalRotationSpeed = vec3(0, 0, rate);
    rotate->spoolUpTime = spoolUpTime;
    SpoolFiring& s = o.addComponent<SpoolFiring>();
    s.rotate = rotate;
    s.numberOfBarrels = barrels;
    world.bringToLife(o);
    world.frame(0);
    return s;
  }
  engine::Transform& targetAt(const vec3& p) {
    auto& o = world.createObject("Target");
    o.transform().setPosition(p);
    return o.transform();
  }
  int shots() const { return count("Shot(Clone)"); }

  std::unique_ptr<engine::GameObject> shot;
  Turret* turret = nullptr;
  Rotate* rotate = nullptr;
};

TEST_F(SpoolFiringTest, SixBarrelsFireOncePerSixtyDegreesInsideTheCone) {
  SpoolFiring& s = gun(6, 960);  // 15 degrees a frame at 64 frames per second
  turret->Target = &targetAt(vec3(0, 0, 40));
  frames(64);
  // 960 degrees in a second: 16 steps of 60, less the one still short of completion.
  EXPECT_NEAR(shots(), 15, 1);
  EXPECT_TRUE(rotate->running);
  EXPECT_LE(rotate->totalRotation, 60 + 15);
  // Every shot advanced the turret's spawn point and cooldowns.
  EXPECT_EQ(turret->currentIndex, (shots() - 1) % 2 + 1);
  EXPECT_EQ(s.numberOfBarrels, 6);
}

TEST_F(SpoolFiringTest, AtMostOneShotAFrameWhateverTheRate) {
  gun(6, 64 * 600);  // ten steps a frame
  turret->Target = &targetAt(vec3(0, 0, 40));
  frames(10);
  EXPECT_EQ(shots(), 9) << "one a frame from the frame after the first turn";
  EXPECT_GT(rotate->totalRotation, 1000) << "the rest waits";
}

TEST_F(SpoolFiringTest, StepsEndingOutsideTheConeAreSpentWithoutShots) {
  gun(6, 960);
  turret->Target = &targetAt(vec3(40, 0, 0));  // 90 degrees off the muzzle axis
  frames(64);
  EXPECT_EQ(shots(), 0);
  EXPECT_LE(rotate->totalRotation, 60 + 15);
}

TEST_F(SpoolFiringTest, ADisarmedTurretSpoolsTheBarrelsDownAndFiresNothing) {
  gun(4, 64 * 90, 0.5f);
  turret->Target = &targetAt(vec3(0, 0, 40));
  frames(64);
  ASSERT_GT(shots(), 0);
  turret->active = false;
  const int before = shots();
  frames(64);
  EXPECT_FALSE(rotate->running);
  EXPECT_EQ(rotate->currentRotationSpeed, vec3(0));
  EXPECT_EQ(shots(), before);
}

TEST_F(SpoolFiringTest, WithoutATargetTheBarrelsSpoolDownStillFiringAtTheLastAim) {
  gun(4, 64 * 90, 0.5f);
  engine::Transform& heli = heliAt(vec3(0, 0, 40));
  frames(64);
  ASSERT_EQ(turret->Target.get(), &heli);
  const int before = shots();
  heliGone();
  frames(64);
  EXPECT_FALSE(rotate->running);
  EXPECT_GT(shots(), before) << "the steps completed on the way down fire at the last aim";
  EXPECT_TRUE(turret->active) << "deferred firing is not disarmed by a shot without a target";
  EXPECT_EQ(rotate->currentRotationSpeed, vec3(0));
}

TEST_F(SpoolFiringTest, ANegativeSpinNeverFires) {
  gun(6, -960);
  turret->Target = &targetAt(vec3(0, 0, 40));
  frames(64);
  EXPECT_EQ(shots(), 0);
}

TEST_F(SpoolFiringTest, NoBarrelsCountsAsOne) {
  SpoolFiring& s = gun(0, 64 * 90);
  turret->Target = &targetAt(vec3(0, 0, 40));
  frames(8);
  EXPECT_EQ(s.numberOfBarrels, 1);
  EXPECT_EQ(shots(), 1) << "one shot per full revolution";
}

}  // namespace
}  // namespace enemy_testing
