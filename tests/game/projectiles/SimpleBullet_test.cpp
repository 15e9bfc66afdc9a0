/*
 * Tests a bullet from its launch to its end, then the two kinds of volume that absorb shots. Most
 * tests step the world by hand and pass colliders straight to onTriggerEnter, so a contact falls
 * at a known moment; the last one lets the physics step find it. A contact only marks the bullet
 * and settles its trails and damage, while the explosion follows when the bullet is removed, by
 * its lifetime or by a volume. Objects that may vanish are watched through Ref.
 */
#include "game/projectiles/SimpleBullet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/projectiles/BulletNoPass.h"
#include "game/projectiles/LevelCollider.h"
#include "tests/game/player/ObjectCount.h"

namespace {
using engine::vec3;
namespace math = engine::math;
// At the speed of 30 used here, one frame moves a bullet half a unit.
constexpr float kDt = 1.0f / 60;

// A bullet template with a tip, two trails and a hit-explosion template, fired from the
// origin along +x.
class BulletTest : public ::testing::Test {
 protected:
  // Process-wide state outlives a single test, and one test here even quits the world, so each
  // test starts from a reset.
  BulletTest() { engine::ProcessState::reset(); }

  void SetUp() override {
    explosionCore = &explosionTemplate->addComponent<engine::ParticleSystem>();
    explosionCore->duration = 0.75f;
  }

  // The default rotation turns the +z facing to +x. A body is added only on request, for the test
  // that relies on the physics step.
  SimpleBullet& fire(const vec3& at = vec3(0), const engine::quat& r = math::euler(0, 90, 0),
                     bool withBody = false) {
    // Built fresh each time: a tip at +1 forward and two trails under the root.
    auto& b = world.createUnborn("BulletHeli(Clone)");
    b.transform().setPositionAndRotation(at, r);
    auto& tip = world.createObject("Tip", &b.transform());
    tip.transform().setLocalPosition({0, 0, 1});
    b.addComponent<engine::SphereCollider>().setIsTrigger(true);
    if (withBody) {
      auto& body = b.addComponent<engine::Rigidbody>();
      body.setIsKinematic(true);
      body.setUseGravity(false);
    }
    auto& s = b.addComponent<SimpleBullet>();
    s.Speed = 30;
    s.Damage = 12;
    // Half a second at speed 30 makes a flight of about 15 units, from which the expected blast
    // position follows.
    s.Lifetime = 0.5f;
    s.AssignedUnitTag = "Player";
    s.explosion = explosionCore;
    for (const char* name : {"TrailA", "TrailB"}) {
      auto& t = world.createObject(name, &b.transform());
      auto& ps = t.addComponent<engine::ParticleSystem>();
      ps.duration = 0.3f;
      s.trail.emplace_back(&ps);
    }
    world.bringToLife(b);
    return s;
  }
  // The collider is meant to be handed to a handler directly, so its tag and name matter and its
  // place does not.
  engine::Collider& other(const std::string& tag) {
    auto& o = world.createObject(tag + "Thing");
    o.tag = tag;
    return o.addComponent<engine::SphereCollider>();
  }
  void frame() { world.frame(kDt); }
  void seconds(float s) {
    // The small slack keeps rounding in the running sum from adding a frame: 0.5 s gives 30
    // frames.
    for (float t = 0; t < s - 1e-4f; t += kDt) frame();
  }
  int count(const std::string& name) { return player_testing::countNamed(world, name); }

  engine::World world;
  std::unique_ptr<engine::GameObject> explosionTemplate = engine::World::createTemplate("HitBlast");
  engine::ParticleSystem* explosionCore = nullptr;
};

TEST_F(BulletTest, WithoutInaccuracyItFliesExactlyAlongItsSpawnFacing) {
  SimpleBullet& b = fire({1, 2, 3});
  engine::Ref<engine::GameObject> obj = &b.gameObject();
  frame();
  for (int n = 0; n < 9; ++n) frame();
  const vec3 p = obj->transform().position();
  // Ten frames of half a unit take x from 1 to 6, so the bullet must already move in its very
  // first frame.
  EXPECT_NEAR(p.x, 1 + 30 * 10 * kDt, 1e-3);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-4);
}

TEST_F(BulletTest, InaccuracyTurnsTheFacingByAtMostItsLengthOnce) {
  engine::Random::seed(11);
  SimpleBullet& b = fire(vec3(0), math::kIdentity);
  // This is set after the bullet came to life but before its first frame, so the value has to be
  // read no earlier than that frame.
  b.Inaccuracy = 0.2f;
  frame();
  const vec3 f = b.transform().forward();
  // |r x s| <= 0.2 around the unit facing: within asin(0.2) of +z.
  EXPECT_LE(math::angle(f, math::kForward), std::asin(0.2f) * math::kRad2Deg + 1e-3f);
  // The second frame's travel is compared with the facing after the first. A fresh deflection in
  // each frame would bend the path away from it.
  const vec3 before = b.transform().position();
  frame();
  EXPECT_LT(math::angle(b.transform().position() - before, f), 1e-2f);
}

TEST_F(BulletTest, ItEndsAtItsLifetimeAndWithoutAContactLeavesNoExplosion) {
  SimpleBullet& b = fire();
  engine::Ref<engine::GameObject> obj = &b.gameObject();
  seconds(0.45f);
  EXPECT_TRUE(obj);
  seconds(0.1f);
  EXPECT_FALSE(obj);
  EXPECT_EQ(count("HitBlast(Clone)"), 0);
}

TEST_F(BulletTest, AfterAnyContactItExplodesAtItsTipWhereverItEnds) {
  SimpleBullet& b = fire({0, 5, 0});
  frame();
  // A contact with the bullet's own side still counts for the explosion, although it leaves the
  // trails attached.
  b.onTriggerEnter(other("Player"));  // own side: the trails stay on
  EXPECT_TRUE(b.didHitTarget);
  EXPECT_EQ(b.trail[0]->transform().parent(), &b.transform());
  seconds(0.5f);
  engine::GameObject* blast = engine::find("HitBlast(Clone)");
  ASSERT_NE(blast, nullptr);
  // The tip is one unit ahead along +x, where the bullet was on its last frame.
  EXPECT_NEAR(blast->transform().position().y, 5, 1e-4);
  // The bullet ends near x = 15 and the tip adds one unit, so 14 leaves room for a few frames'
  // difference.
  EXPECT_GT(blast->transform().position().x, 14);
  // The bullet itself is turned by 90 degrees, so an unrotated blast shows that it does not
  // inherit the bullet's facing.
  EXPECT_EQ(blast->transform().rotation(), math::kIdentity);
  engine::Ref<engine::GameObject> blastRef = blast;
  seconds(0.7f);
  EXPECT_TRUE(blastRef);
  seconds(0.1f);
  EXPECT_FALSE(blastRef);
}

TEST_F(BulletTest, TrailsAreLeftBehindAtAnotherSidesContactAndAtTheEnd) {
  SimpleBullet& b = fire();
  frame();
  engine::Ref<engine::GameObject> a = &b.trail[0]->gameObject();
  const vec3 at = a->transform().position();
  b.onTriggerEnter(other("Enemy"));
  EXPECT_EQ(a->transform().parent(), nullptr);
  // Detaching must keep the world position. The bullet flies on in the next frame and the trail
  // has to stay where it was.
  EXPECT_EQ(a->transform().position(), at);
  b.TrailDestroy();  // again: harmless
  frame();
  EXPECT_EQ(a->transform().position(), at);
  seconds(0.35f);
  EXPECT_FALSE(a);

  // Trails still attached at the end of the lifetime outlive the bullet by their duration.
  SimpleBullet& c = fire();
  engine::Ref<engine::GameObject> bulletObj = &c.gameObject();
  engine::Ref<engine::GameObject> trail = &c.trail[1]->gameObject();
  // The bullet ends at 0.5 s and its trails get 0.3 s more from there, so they are present at 0.55
  // s and gone at 0.9 s.
  seconds(0.55f);
  EXPECT_FALSE(bulletObj);
  EXPECT_TRUE(trail);
  seconds(0.35f);
  EXPECT_FALSE(trail);
}

TEST_F(BulletTest, AnUntaggedContactTakesTheDamageAwayUntilTheNextTaggedOne) {
  SimpleBullet& b = fire();
  frame();
  // The lower-case field keeps the value the bullet was fired with, and contacts change the other
  // one. It goes 12, 0, 0 and back to 12 at the tagged contact, so a zeroed bullet can recover its
  // damage.
  EXPECT_EQ(b.damage, 12);
  b.onTriggerEnter(other("Untagged"));
  EXPECT_EQ(b.Damage, 0);
  b.onTriggerEnter(other("Untagged"));
  EXPECT_EQ(b.Damage, 0);
  b.onTriggerEnter(other("Enemy"));
  EXPECT_EQ(b.Damage, 12);
  b.onTriggerEnter(other("Player"));
  EXPECT_EQ(b.Damage, 12);
}

TEST_F(BulletTest, NoExplosionDuringASceneUnloadOrTheApplicationsQuit) {
  SimpleBullet& b = fire();
  frame();
  // Without a contact no explosion would be due anyway, so the hit has to come before the unload
  // for the check to mean something.
  b.onTriggerEnter(other("Enemy"));
  world.unloadActiveScene();
  EXPECT_EQ(count("HitBlast(Clone)"), 0);

  // The first half removed the active scene, so a new one is begun before the next bullet is
  // fired.
  world.beginScene("Again", 1, "");
  SimpleBullet& c = fire();
  frame();
  c.onTriggerEnter(other("Enemy"));
  world.quit();
  EXPECT_EQ(count("HitBlast(Clone)"), 0);
}

TEST_F(BulletTest, WithoutAnExplosionTemplateItJustEnds) {
  SimpleBullet& b = fire();
  b.explosion = nullptr;
  frame();
  // This contact would normally lead to an explosion, so the missing template is the only reason
  // none appears.
  b.onTriggerEnter(other("Enemy"));
  seconds(0.6f);
  EXPECT_EQ(count("HitBlast(Clone)"), 0);
  EXPECT_EQ(count("BulletHeli(Clone)"), 0);
}

// ---------------------------------------------------------------- absorbers

TEST_F(BulletTest, TheNoPassVolumeStopsOnlyThePlayersBullets) {
  // The choice rests on the object's name and not on its tag. The stopped bullet has no tag set by
  // the fixture, while the two survivors carry tags that level geometry would stop.
  auto& noPass = world.createObject("Wall").addComponent<BulletNoPass>();
  SimpleBullet& mine = fire();
  engine::Ref<engine::GameObject> mineObj = &mine.gameObject();
  engine::Collider& enemyShot = other("Bullet");
  enemyShot.gameObject().name = "BulletEnemy(Clone)";
  engine::Collider& renamed = other("PlayerProjectile");
  renamed.gameObject().name = "BulletHeli";  // the template's name, not a copy's
  engine::Ref<engine::GameObject> enemyObj = &enemyShot.gameObject(),
                                  renamedObj = &renamed.gameObject();
  noPass.onTriggerEnter(*mine.gameObject().getComponent<engine::Collider>());
  noPass.onTriggerEnter(enemyShot);
  noPass.onTriggerEnter(renamed);
  // Destruction takes effect within a frame, so the references are checked only after one has run.
  frame();
  EXPECT_FALSE(mineObj);
  EXPECT_TRUE(enemyObj);
  EXPECT_TRUE(renamedObj);
}

TEST_F(BulletTest, LevelGeometryStopsTheShotsOfBothSidesOnly) {
  auto& level = world.createObject("Cliff").addComponent<LevelCollider>();
  // The references are kept until all handlers have run, so that one frame settles every removal
  // before the checks.
  std::vector<engine::Ref<engine::GameObject>> stopped, passed;
  for (const char* tag : {"Bullet", "PlayerProjectile"}) {
    engine::Collider& c = other(tag);
    stopped.emplace_back(&c.gameObject());
    level.onTriggerEnter(c);
  }
  for (const char* tag : {"Untagged", "Explosion", "Enemy", "Drone", "Player"}) {
    engine::Collider& c = other(tag);
    passed.emplace_back(&c.gameObject());
    level.onTriggerEnter(c);
  }
  frame();
  for (auto& r : stopped) EXPECT_FALSE(r);
  for (auto& r : passed) EXPECT_TRUE(r);
}

// Through the physics step: a kinematic bullet flying into a static level volume. The bullet
// exists first, so its own contact step runs before the volume removes it.
TEST_F(BulletTest, AFlyingBulletStopsAtALevelVolumeAndExplodesThere) {
  SimpleBullet& b = fire(vec3(0), math::euler(0, 90, 0), true);
  b.gameObject().tag = "PlayerProjectile";
  // The longer lifetime makes sure that only the cliff can end the bullet within the half second
  // tested.
  b.Lifetime = 2;

  auto& cliff = world.createObject("Cliff");
  cliff.transform().setPosition({6, 0, 0});
  auto& box = cliff.addComponent<engine::BoxCollider>();
  // The box spans x from 5.5 to 6.5. A bullet moving half a unit a frame can't jump across it
  // between two steps.
  box.setSize({1, 10, 10});
  box.setIsTrigger(true);
  cliff.addComponent<LevelCollider>();

  engine::Ref<engine::GameObject> obj = &b.gameObject();
  seconds(0.5f);
  EXPECT_FALSE(obj);
  engine::GameObject* blast = engine::find("HitBlast(Clone)");
  ASSERT_NE(blast, nullptr);
  // The margin covers the bullet's own radius, the frame step and the tip's lead of one unit,
  // which all shift the blast from the cliff's centre.
  EXPECT_NEAR(blast->transform().position().x, 6, 1.5f);
}

}  // namespace
