// The lightning aura: its ten seconds, the emitters it switches, and each emitter's beams.
#include "game/player/Lightnings.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerLightnings.h"
#include "tests/game/player/ArmsFixture.h"
#include "tests/game/player/HeliKit.h"

namespace {

using arms_testing::ArmsTest;
using engine::vec3;

// Used both as the layer of a unit and, shifted to 1 << 9, as the emitter's mask. Layer 0 is
// therefore outside the mask.
constexpr int kEnemyLayer = 9;

class BeamTest : public ArmsTest {
 protected:
  // Width and height differ from each other and from 1, so the layout check can tell whether a
  // beam kept them while its length was stretched.
  void SetUp() override { beamTemplate->transform().setLocalScale({0.2f, 0.3f, 1}); }

  // The fields are filled in before bringToLife(), so the emitter never runs without its prefab,
  // mask and radius. The world owns the object; the reference is good as long as the object lives.
  Lightnings& emitter(vec3 at) {
    auto& o = world.createUnborn("Emitter");
    o.transform().setPosition(at);
    auto& l = o.addComponent<Lightnings>();
    l.beamPrefab = beamTemplate.get();
    l.targetMask = 1 << kEnemyLayer;
    l.effectRadius = 20;
    world.bringToLife(o);
    return l;
  }
  // The tag serves as the object's name too. The collider is what makes the unit findable for an
  // emitter, while tag and layer decide whether it counts as a target.
  engine::GameObject& unit(const char* tag, vec3 at, int layer = kEnemyLayer) {
    auto& o = world.createObject(tag);
    o.tag = tag;
    o.layer = layer;
    o.transform().setPosition(at);
    o.addComponent<engine::SphereCollider>();
    return o;
  }
  // The beam lies halfway, faces the target and is as long as the distance.
  void expectLaidOn(engine::GameObject& beam, vec3 from, vec3 to) {
    const engine::Transform& t = beam.transform();
    // Halfway between the ends, because a beam is stretched about its centre.
    EXPECT_NEAR(glm::distance(t.position(), (from + to) * 0.5f), 0, 1e-4);
    EXPECT_NEAR(engine::math::angle(t.forward(), to - from), 0, 1e-2);
    // Comparing the z scale with the distance itself means that a beam of scale 1 counts as one
    // unit long.
    EXPECT_NEAR(t.localScale().z, glm::distance(from, to), 1e-4);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.2f);
    EXPECT_FLOAT_EQ(t.localScale().y, 0.3f);
  }

  std::unique_ptr<engine::GameObject> beamTemplate = engine::World::createTemplate("Beam");
};

// The three targets lie 5, 8 and about 5.8 units away, within the radius of 20. The fourth is 28
// or more units beyond the reach of a beam's start at 30, and the nearest unit of all is left out
// because of its layer. The beams are expected in the order in which the units were made.
TEST_F(BeamTest, OneBeamPerEnemyInReachOnTheTargetLayers) {
  const vec3 here{0, 2, 0};
  auto& l = emitter(here);
  auto& a = unit("Enemy", {5, 2, 0});
  auto& b = unit("Enemy", {0, 2, -8});
  auto& c = unit("Enemy", {3, 6, 3});
  unit("Enemy", {0, 2, 30});              // out of reach
  unit("Enemy", {1, 2, 1}, /*layer=*/0);  // not on the target layers
  frame();
  ASSERT_EQ(l.liveBeams().size(), 3u);
  expectLaidOn(*l.liveBeams()[0], here, a.transform().position());
  expectLaidOn(*l.liveBeams()[1], here, b.transform().position());
  expectLaidOn(*l.liveBeams()[2], here, c.transform().position());
  EXPECT_EQ(count("Beam(Clone)"), 3);

  // Removing the middle target shows that the list shrinks with the targets and that the surplus
  // beam object goes as well. Two frames leave time for both.
  engine::destroy(b);
  frame();
  frame();
  EXPECT_EQ(l.liveBeams().size(), 2u) << "the list follows the number in reach";
  EXPECT_EQ(count("Beam(Clone)"), 2);
}

// All three colliders are within reach on the target layer, but one lacks the Enemy tag. The list
// holds two beams, one per enemy, yet only the first is laid on its target.
TEST_F(BeamTest, AnUntaggedColliderBetweenTwoEnemiesCostsTheSecondItsBeam) {
  const vec3 here{0, 0, 0};
  auto& l = emitter(here);
  auto& first = unit("Enemy", {4, 0, 0});
  unit("Untagged", {0, 0, 4});  // a dormant unit on the target layers
  unit("Enemy", {-4, 0, 0});
  // Repeated because beams are replaced from frame to frame: the picture has to be the same each
  // time, not only when the beams are first made.
  for (int n = 0; n < 3; ++n) {
    frame();
    // An assertion that ends the test, since the lines after it index into the list.
    ASSERT_EQ(l.liveBeams().size(), 2u) << "frame " << n;
    expectLaidOn(*l.liveBeams()[0], here, first.transform().position());
    // The fresh beam appended to make up the number stands unlaid at the emitter.
    const engine::Transform& fresh = l.liveBeams()[1]->transform();
    EXPECT_EQ(fresh.position(), here);
    EXPECT_FLOAT_EQ(fresh.localScale().z, 1);
  }
  frame();
  EXPECT_EQ(count("Beam(Clone)"), 2) << "dropped beams do not pile up";
}

// The list is empty as soon as the emitter is switched off; the beam objects are counted after a
// frame has run.
TEST_F(BeamTest, SwitchingOffDestroysEveryBeam) {
  auto& l = emitter({0, 0, 0});
  unit("Enemy", {2, 0, 0});
  unit("Enemy", {-2, 0, 0});
  frame();
  ASSERT_EQ(count("Beam(Clone)"), 2);
  l.setEnabled(false);
  EXPECT_TRUE(l.liveBeams().empty());
  frame();
  EXPECT_EQ(count("Beam(Clone)"), 0);
}

class AuraTest : public ArmsTest {
 protected:
  // The aura's hum is a real audio source, so audio has to run before one is played. TearDown()
  // shuts it down again for the next test.
  void SetUp() override { engine::audio::initialize(true); }
  void TearDown() override { engine::audio::shutdown(); }

  // Plain pointers to parts that the world owns, kept so that a test can look at an emitter
  // without searching for its components.
  struct Emitter {
    engine::MeshRenderer* look;
    Lightnings* beams;
    engine::ParticleSystem* burst;
  };
  // Builds a helicopter root with two emitters and wakes it only when it is complete. The enabled
  // flag is set before that, so true stands for an aura that is already on in its template.
  PlayerLightnings& aura(bool enabled) {
    auto& root = world.createUnborn("Heli");
    auto& a = root.addComponent<PlayerLightnings>();
    a.setEnabled(enabled);
    for (int n = 0; n < 2; ++n) {
      auto& e = world.createUnborn("Emitter", &root.transform());
      Emitter parts;
      parts.look = &e.addComponent<engine::MeshRenderer>();
      // Mesh and beams start off, so finding them on later proves that the aura switched them.
      parts.look->setEnabled(false);
      parts.beams = &e.addComponent<Lightnings>();
      parts.beams->setEnabled(false);
      auto& spark = world.createUnborn("Spark", &e.transform());
      parts.burst = &arms_testing::quietEffect(spark);
      a.lightnings.emplace_back(&e);
      emitters.push_back(parts);
    }
    auto& hum = root.addComponent<engine::AudioSource>();
    hum.playOnAwake = false;
    hum.loop = true;
    // 4800 samples at 48000 per second are a tenth of a second. The clip is far shorter than the
    // ten seconds of the aura, so it has to loop to be heard until the end.
    hum.clip = engine::AudioClip::fromSamples("hum", std::vector<float>(4800, 0.2f), 1, 48000);
    a.buzzing = &hum;
    world.bringToLife(root);
    return a;
  }
  void expectEmitters(bool on) {
    for (auto& e : emitters) {
      EXPECT_EQ(e.look->enabled(), on);
      EXPECT_EQ(e.beams->enabled(), on);
    }
  }
  std::vector<Emitter> emitters;
};

// Checks just before and just after the limit: on at 9.9 seconds, off at 10.1. The margin keeps
// the test independent of the exact frame in which the time runs out.
TEST_F(AuraTest, RunsTenSecondsThenSwitchesItselfAndItsEmittersOff) {
  auto& a = aura(false);
  expectEmitters(false);
  a.setEnabled(true);
  EXPECT_FLOAT_EQ(a.time, 10);
  expectEmitters(true);
  for (auto& e : emitters) EXPECT_TRUE(e.burst->isPlaying());
  EXPECT_TRUE(a.buzzing->isPlaying());

  seconds(9.9f);
  EXPECT_TRUE(a.enabled());
  // Cleared while the aura is still on; a burst that plays after the end must therefore have been
  // started by the switching off.
  for (auto& e : emitters) e.burst->stop(true, engine::StopBehavior::StopEmittingAndClear);
  seconds(0.2f);
  EXPECT_FALSE(a.enabled());
  expectEmitters(false);
  for (auto& e : emitters) EXPECT_TRUE(e.burst->isPlaying()) << "the burst plays going off too";
  EXPECT_FALSE(a.buzzing->isPlaying());
}

// No call to setEnabled() follows the birth here, so the countdown has to begin by itself.
TEST_F(AuraTest, StartingEnabledInTheTemplateRunsTenSecondsFromCreation) {
  auto& a = aura(true);
  expectEmitters(true);
  seconds(10.1f);
  EXPECT_FALSE(a.enabled());
}

// After 7 seconds only 3 are left. Writing 10 into the time replaces them instead of adding: the
// aura is still on 9.9 seconds later and off after 10.1, not after 13.
TEST_F(AuraTest, SettingTheTimeAgainGivesAFreshTen) {
  auto& a = aura(false);
  a.setEnabled(true);
  seconds(7);
  a.setEnabled(true);  // already on: nothing restarts but the caller's write
  a.time = 10;
  seconds(9.9f);
  EXPECT_TRUE(a.enabled());
  seconds(0.2f);
  EXPECT_FALSE(a.enabled());
}

}  // namespace
