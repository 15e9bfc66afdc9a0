// Particle system lifecycle: play, duration, bursts, and stop letting particles finish.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Leaves a quiet one-shot system that lasts 2 seconds, emits nothing by itself and gives
  // particles a life of 1 second. Each test then turns on only what it needs.
  ParticleSystemTest() {
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    ps.startLifetime = 1;
    ps.looping = false;
    ps.duration = 2;
    ps.stop(true, StopBehavior::StopEmittingAndClear);  // it played on awake with the defaults
  }
  // A frame is a tenth of a second, so ten of them make one second in the counts below.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.1f);
  }
  World world;
  GameObject& object = world.createObject("Effect");
  ParticleSystem& ps = object.addComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsLiveParticlesFinish) {
  ps.rateOverTime = 50;
  // Looping keeps the duration from ending emission, so only stop() can.
  ps.looping = true;
  ps.play();
  frames(5);
  ASSERT_GT(ps.particleCount(), 0);
  ps.stop();
  EXPECT_FALSE(ps.isEmitting());
  // Emitting and playing are separate: the system counts as playing until its last particle has
  // died.
  EXPECT_TRUE(ps.isPlaying());
  int before = ps.particleCount();
  frames(1);
  EXPECT_LE(ps.particleCount(), before);  // no new ones
  // Together with the frame before, 1.2 seconds have passed since stop(), more than the lifetime
  // of 1.
  frames(11);                             // longer than a lifetime
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, StopAndClearEndsAtOnce) {
  ps.rateOverTime = 50;
  ps.play();
  frames(3);
  ps.stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsEmittingAfterItsDuration) {
  ps.rateOverTime = 10;
  ps.play();
  frames(19);  // 1.9 s
  EXPECT_TRUE(ps.isEmitting());
  frames(2);  // past 2 s
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());  // its last particles still live
  // Emission ended at 2 seconds, so the last particle is dead by about 3, and the clock now stands
  // at 3.2.
  frames(11);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecond) {
  ps.rateOverTime = 20;
  // Nothing dies within the second that is measured, so the live count equals the number emitted.
  ps.startLifetime = 10;
  ps.play();
  frames(10);  // one second
  EXPECT_NEAR(ps.particleCount(), 20, 1);
}

// Whatever numbers the data holds, a system emits within its limits and ends.
TEST_F(ParticleSystemTest, OutlandishSettingsStayWithinTheSystemsLimits) {
  ps.maxParticles = 100;
  // One frame at this rate asks for 1e29 particles, far more than an int can hold, so the amount
  // has to be limited to the free places.
  ps.rateOverTime = 1e30f;
  ps.play();
  frames(1);
  EXPECT_EQ(ps.particleCount(), 100) << "a huge rate fills the system, no more";

  ps.stop(true, StopBehavior::StopEmittingAndClear);
  ps.duration = -5;
  ps.rateOverTime = 1e30f;
  ps.play();
  frames(1);
  EXPECT_EQ(ps.particleCount(), 0) << "a negative duration lasts no time";
  EXPECT_FALSE(ps.isEmitting());

  ps.duration = 2;
  // A negative rate emits nothing and must not reduce the count below zero either.
  ps.rateOverTime = -1e30f;
  ps.play();
  frames(2);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndAgainEachLoop) {
  // The values are time, count, cycles and interval. The second burst fires 3 at 1.0 and 3 more at
  // 1.2, so the total goes from 5 to 8 to 11.
  ps.bursts = {{0, 5, 1, 0.01f}, {1.0f, 3, 2, 0.2f}};
  // Long enough that no particle dies, which lets the counts simply add up, also across the loop.
  ps.startLifetime = 100;
  ps.play();
  frames(1);
  EXPECT_EQ(ps.particleCount(), 5);
  frames(9);  // t = 1.0: the first cycle of the second burst
  EXPECT_EQ(ps.particleCount(), 8);
  frames(3);  // its second cycle at 1.2
  EXPECT_EQ(ps.particleCount(), 11);
  frames(10);
  EXPECT_EQ(ps.particleCount(), 11);  // not looping: nothing more

  ps.stop(true, StopBehavior::StopEmittingAndClear);
  ps.looping = true;
  ps.play();
  frames(21);  // one loop of 2 s and the start of the next
  // At 2.1 seconds the first loop has given 11 and the next one has fired its opening burst again,
  // 16 in all.
  EXPECT_EQ(ps.particleCount(), 5 + 3 + 3 + 5);
}

TEST_F(ParticleSystemTest, PlayOnAPlayingSystemDoesNotRestartIt) {
  ps.bursts = {{0, 4, 1, 0.01f}};
  ps.startLifetime = 100;
  ps.play();
  frames(5);
  EXPECT_NEAR(ps.time(), 0.5f, 1e-4f);
  ps.play();
  frames(1);
  // A restart would have set the clock back and shown 0.1 here, and the opening burst would have
  // fired a second time.
  EXPECT_NEAR(ps.time(), 0.6f, 1e-4f);
  EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
  auto& child = world.createObject("Sparks", &object.transform()).addComponent<ParticleSystem>();
  child.playOnAwake = false;
  ps.play();
  EXPECT_TRUE(child.isPlaying());
  ps.stop();
  EXPECT_FALSE(child.isEmitting());
  child.play();
  // Passing false limits the stop to this system, so the child that was just started keeps
  // emitting.
  ps.stop(false);
  EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectComesAlive) {
  GameObject& tmpl = world.createObject("Template");
  // The object is made inactive before the component is added, so the system cannot start until
  // the object is activated.
  tmpl.setActive(false);
  auto& t = tmpl.addComponent<ParticleSystem>();
  EXPECT_FALSE(t.isPlaying());
  tmpl.setActive(true);
  EXPECT_TRUE(t.isPlaying());
  GameObject& copy = world.instantiate(tmpl);
  auto* c = copy.getComponent<ParticleSystem>();
  EXPECT_TRUE(c->isPlaying());
  // The copy starts playing by itself as it comes alive, with no particles of its own yet.
  EXPECT_EQ(c->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack) {
  ps.startDelay = 0.5f;
  ps.bursts = {{0, 3, 1, 0.01f}};
  ps.play();
  // At 0.4 seconds the delay of 0.5 still holds. Two frames later it is over, and the burst set
  // for time 0 fires, so burst times count from the end of the delay.
  frames(4);
  EXPECT_EQ(ps.particleCount(), 0);
  frames(2);
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterAndFall) {
  ps.simulationSpace = SimulationSpace::World;
  // A point shape and no start speed leave gravity as the only thing that can move the particle.
  ps.shape = EmitShape::Point;
  ps.startSpeed = 0;
  ps.gravityModifier = 1;
  ps.startLifetime = 10;
  ps.play();
  ps.emit(1);
  // Moved after the particle was emitted; one tied to the emitter would be carried along to x =
  // 100.
  object.transform().setPosition({100, 0, 0});
  frames(10);
  ASSERT_EQ(ps.particleCount(), 1);
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.position.x, 0, 1e-4f);
  EXPECT_LT(p.position.y, -4);  // about g t^2 / 2 after one second
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifetime) {
  ps.colorOverLifetime = true;
  ps.colorOverLifetimeStart = {1, 1, 1, 1};
  ps.colorOverLifetimeEnd = {1, 1, 1, 0};
  ps.sizeOverLifetime = true;
  ps.sizeOverLifetimeStart = 1;
  ps.sizeOverLifetimeEnd = 0;
  Particle p;
  p.lifetime = 2;
  // Age 1 of 2 is halfway: alpha goes from 1 to 0 and stands at 0.5, and the size factor of 0.5
  // turns the particle's 4 into 2.
  p.age = 1;
  p.size = 4;
  EXPECT_NEAR(ps.particleColor(p).a, 0.5f, 1e-5f);
  EXPECT_NEAR(ps.particleSize(p), 2, 1e-5f);
}

}  // namespace
