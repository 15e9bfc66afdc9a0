// The kamikaze drone: asleep until its unit wakes it, then five seconds of life; the nearest
// target by its tag and the dive at it; what each contact does; and the pay-out of every end,
// with the trails left behind to fade.
#include "game/enemy/Drone.h"

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemy/UnitOnScreen.h"
#include "tests/game/enemy/LevelFixture.h"

namespace level_testing {
namespace {

using engine::vec3;
namespace math = engine::math;

// Builds a drone with its unit, body, trigger and trail, and follows it from sleep to its end. The
// unit holds the Drone component off until an Activate contact; then it looks for a target by tag,
// turns and flies until a contact, its lifetime or a destruction ends it. Score, kills, combo and
// the Boom clones show what that end did. Destruction takes effect at the end of a frame, so tests
// step the world between a cause and its check.
class DroneTest : public LevelTest {
 protected:
  static constexpr float kTrailDuration = 0.5f;

  void SetUp() override {
    combo = &makeCombo();
    gm = &makeLevelManager();
    boomTemplate = engine::World::createTemplate("Boom");
  }

  // A sleeping drone at p, facing +z, with one trail and a trigger sphere on a kinematic body.
  Drone& drone(vec3 p = vec3(0), float speed = 12) {
    // Created unborn so that tag, target tag, speed, trail and prefab are all set before any
    // component starts; bringToLife comes last for that reason.
    auto& o = world.createUnborn("Drone");
    o.tag = "Drone";
    o.transform().setPosition(p);
    auto& body = o.addComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body is not moved by physics, so the positions checked in
    // the tests come from the drone's own flight.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& sphere = o.addComponent<engine::SphereCollider>();
    sphere.setRadius(0.6f);
    sphere.setIsTrigger(true);
    auto& trailObject = world.createUnborn("Trail", &o.transform());
    trailObject.transform().setLocalPosition({0, 0, -1});
    auto& smoke = trailObject.addComponent<engine::ParticleSystem>();
    smoke.duration = kTrailDuration;
    auto& d = o.addComponent<Drone>();
    d.targetTag = "Player";
    d.Speed = speed;
    d.Damage = 40;
    d.trail = {&smoke};
    d.ExplosivePrefab = boomTemplate.get();
    o.addComponent<UnitOnScreen>();
    world.bringToLife(o);
    return d;
  }
  UnitOnScreen& unitOf(Drone& d) { return *d.gameObject().getComponent<UnitOnScreen>(); }

  // Through its activation contact and the tenth of a second its unit takes to switch it on.
  void wake(Drone& d) {
    frames(2);  // asleep: its unit has switched it off
    // The contact is handed over by a direct call. The volume itself lies 500 below, out of reach,
    // so the physics step does not report it a second time.
    unitOf(d).onTriggerEnter(volume("Activate", {0, -500, 0}));
    while (!d.enabled()) frame();
    ASSERT_EQ(d.gameObject().tag, "Drone") << "a drone keeps its tag awake";
  }

  engine::GameObject& target(const char* name, vec3 at, const char* tag = "Player") {
    auto& o = world.createObject(name);
    o.tag = tag;
    o.transform().setPosition(at);
    return o;
  }

  Combo* combo = nullptr;
  GameManager* gm = nullptr;
  // Owned by the fixture, while drones are given the bare pointer, so it has to stay alive as long
  // as a drone may still spawn from it.
  std::unique_ptr<engine::GameObject> boomTemplate;
};

TEST_F(DroneTest, AsleepItIgnoresEveryContactAndLetsShotsThrough) {
  auto& d = drone();
  frames(3);
  EXPECT_FALSE(d.enabled()) << "its unit holds it off";
  auto& shot = damager("PlayerProjectile", 10);
  frames(3);
  EXPECT_EQ(count("Drone"), 1);
  EXPECT_TRUE(shot.gameObject().activeInHierarchy() && !shot.gameObject().destroyPending());
  EXPECT_EQ(GameManager::score, 0);
  // 360 frames are 6 s, one more than an awake drone lives, so a lifetime running during sleep
  // would show here.
  frames(6 * 60);
  EXPECT_EQ(count("Drone"), 1) << "no lifetime runs while it sleeps";
}

TEST_F(DroneTest, AwakeItLivesFiveSecondsThenPaysItsEndAndLeavesOneExplosion) {
  auto& d = drone({3, 0, 7});
  wake(d);
  const float wokeAt = engine::Time::time();
  // The drone is destroyed inside the loop, so its end is watched through a Ref; d must not be
  // used after that.
  const engine::Ref<engine::GameObject> self = &d.gameObject();
  while (self.alive() && engine::Time::time() < wokeAt + 10) frame();
  // The tolerance is a little more than one frame of 1/60 s, about 0.0167 s.
  EXPECT_NEAR(engine::Time::time() - wokeAt, 5, 0.02f);
  EXPECT_EQ(GameManager::score, 300);
  EXPECT_EQ(gm->kills, 1);
  EXPECT_EQ(combo->ComboMultiplier, 1);
  EXPECT_TRUE(combo->enabled());
  auto booms = named("Boom(Clone)");
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_EQ(booms[0]->transform().position(), vec3(3, 0, 7)) << "with nothing to dive at it hovers";
  EXPECT_EQ(booms[0]->transform().rotation(), math::kIdentity);
}

TEST_F(DroneTest, ItsTrailOutlivesItForTheTrailsOwnDuration) {
  auto& d = drone({0, 0, 0});
  wake(d);
  // Taken before the destruction, because the trail can no longer be reached through d afterwards.
  const engine::Ref<engine::GameObject> trail = &d.trail[0]->gameObject();
  engine::destroy(d.gameObject());
  frame();
  ASSERT_TRUE(trail.alive());
  // The trail is detached when the drone goes. The drone stood unturned at the origin, so the
  // local offset (0, 0, -1) is also the world position expected next.
  EXPECT_EQ(trail->transform().parent(), nullptr);
  EXPECT_EQ(trail->transform().position(), vec3(0, 0, -1)) << "left where it was";
  // 0.5 s is 30 frames; two more leave room for the frame in which the removal takes effect.
  frames(static_cast<int>(kTrailDuration * 60) + 2);
  EXPECT_FALSE(trail.alive());
}

struct ContactCase {
  const char* tag;
  bool ends;       // the drone goes
  bool takesShot;  // the touching object goes too
  int points;      // paid in all, its end included
  int explosions;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.tag; }

class DroneContact : public DroneTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(DroneContact, AwakeDroneMeetsACollider) {
  const ContactCase& c = GetParam();
  // Speed 0 keeps the drone at the origin even when the touching object carries its target tag,
  // and the explosions are expected exactly there.
  auto& d = drone({0, 0, 0}, 0);
  wake(d);
  auto& other = damager(c.tag, 5);
  const engine::Ref<engine::GameObject> otherRef = &other.gameObject();
  frames(2);
  EXPECT_EQ(count("Drone") == 0, c.ends);
  EXPECT_EQ(!otherRef.alive(), c.takesShot);
  EXPECT_EQ(GameManager::score, c.points);
  // A drone's end counts as a kill whatever touched it, even the ground. As the first of a chain
  // it adds no combo bonus to the points.
  EXPECT_EQ(gm->kills, c.ends ? 1 : 0);
  EXPECT_EQ(combo->ComboMultiplier, c.ends ? 1 : 0);
  auto booms = named("Boom(Clone)");
  EXPECT_EQ(static_cast<int>(booms.size()), c.explosions);
  for (auto* b : booms) EXPECT_EQ(b->transform().position(), vec3(0)) << "all at one place";
}

// An end pays 300, and a shot adds 20 for its hit and is used up, giving 320. Contacts leave two
// explosions, where running out of lifetime leaves one. The last three tags are ignored entirely.
INSTANTIATE_TEST_SUITE_P(Drone, DroneContact,
                         ::testing::Values(ContactCase{"Player", true, false, 300, 2},
                                           ContactCase{"Enemy", true, false, 300, 2},
                                           ContactCase{"SuperExplosion", true, false, 300, 2},
                                           ContactCase{"Ground", true, false, 300, 2},
                                           ContactCase{"PlayerProjectile", true, true, 320, 2},
                                           ContactCase{"Bullet", true, true, 320, 2},
                                           ContactCase{"Drone", false, false, 0, 0},
                                           ContactCase{"Explosion", false, false, 0, 0},
                                           ContactCase{"Untagged", false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(DroneTest, DivesAtTheNearestTargetTheEarlierOneOnATieDownedOrNot) {
  target("Far", {0, 0, 40});
  auto& tieFirst = target("TieFirst", {-10, 0, 0});
  target("TieSecond", {10, 0, 0});
  target("NotMine", {0, 0, 2}, "Enemy");
  // With speed 0 the drone stays at the origin, so both tied targets remain exactly 10 away. The
  // object at distance 2 is nearer but has the wrong tag.
  auto& d = drone(vec3(0), 0);
  wake(d);
  ASSERT_TRUE(d.Target.alive());
  EXPECT_EQ(&d.Target->gameObject(), &tieFirst);

  auto& downed = target("Downed", {0, 0, -3});
  downed.addComponent<UnitOnScreen>().isDead = true;
  // The search is called directly, as the drone already holds a live target. Downed is 3 away
  // against 10, so it wins although it is marked dead.
  EXPECT_EQ(d.FindClosestEnemy(), &downed) << "a drone does not skip units marked dead";
}

TEST_F(DroneTest, TurnsSmoothlyThenFliesAlongItsNewFacing) {
  target("Heli", {20, 0, 0});
  auto& d = drone(vec3(0), 12);
  wake(d);  // the frame that switched it on found its target
  const vec3 start = d.transform().position();
  const engine::quat before = d.transform().rotation();
  frame();
  // The turn covers 5 times the frame time, a twelfth of the remaining angle: 7.5 of the 90
  // degrees here.
  const engine::quat expected =
      math::slerp(before, math::lookRotation(vec3(20, 0, 0) - start), 5.0f / 60);
  EXPECT_NEAR(math::angle(d.transform().rotation(), expected), 0, 1e-2f);
  // The step of 12 / 60 = 0.2 is taken along the new rotation, so the turn has to come before the
  // move.
  EXPECT_NEAR(glm::distance(d.transform().position(), start + expected * vec3(0, 0, 0.2f)), 0,
              1e-4f);
}

TEST_F(DroneTest, LosingItsTargetItHoldsStillForAFrameThenDivesAtTheNext) {
  auto& first = target("First", {0, 0, 30});
  auto& d = drone(vec3(0), 12);
  wake(d);
  frames(3);
  // Placed before the first target goes, so the very next search can find it. The drone does not
  // switch on its own while its current target lives.
  target("Second", {0, 0, -30});
  engine::destroy(first);
  frame();  // the destruction takes effect at the end of this frame
  const vec3 held = d.transform().position();
  frame();  // no live target: it searches and stands
  EXPECT_EQ(d.transform().position(), held);
  ASSERT_TRUE(d.Target.alive());
  EXPECT_EQ(d.Target->gameObject().name, "Second");
  frame();
  EXPECT_NE(d.transform().position(), held);
}

TEST_F(DroneTest, RemovedByADestroyVolumeAsleepItStillPaysItsEnd) {
  auto& d = drone();
  frames(2);
  unitOf(d).onTriggerEnter(volume("Destroy", {0, -500, 0}));
  frame();
  EXPECT_EQ(count("Drone"), 0);
  // Unlike the ground units, which pay nothing when a Destroy volume removes them, a drone pays
  // for this end too, and even while asleep.
  EXPECT_EQ(GameManager::score, 300);
  EXPECT_EQ(gm->kills, 1);
  EXPECT_EQ(count("Boom(Clone)"), 1);
}

TEST_F(DroneTest, NothingIsPaidOrSpawnedWhileTheSceneIsTornDown) {
  auto& d = drone();
  wake(d);
  // Unloading destroys the awake drone as well, so this tells a scene teardown from a real end,
  // which would pay 300 and leave an explosion.
  world.unloadActiveScene();
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_EQ(count("Boom(Clone)"), 0);
  EXPECT_EQ(count("Trail"), 0) << "its trail goes down with it";
}

}  // namespace
}  // namespace level_testing
