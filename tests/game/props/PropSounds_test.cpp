// Prop sounds: a clip picked at random, and sounds set off by contact.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/props/Shuffle.h"
#include "game/props/SoundTrigger.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

// Sets the two sound components on audio sources and checks which source ends up playing. Shuffle
// is driven by whole frames, while SoundTrigger has its enter handler called directly with a
// collider, so no physics step decides the outcome.
class PropSoundsTest : public audiotest::AudioFixture {};

TEST_F(PropSoundsTest, ShufflePlaysOneClipOfItsListAndNothingFromAnEmptyList) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips{
      audiotest::flatClip(1, 0.1f), audiotest::flatClip(1, 0.2f), audiotest::flatClip(1, 0.3f)};
  std::set<engine::AudioClip*> picked;
  // With an even draw the chance that 30 runs miss one of the three clips is about 3 * (2/3)^30,
  // or 0.000016, so the count of 3 below is a steady check.
  for (int run = 0; run < 30; ++run) {
    engine::AudioSource& src = makeSource(nullptr);
    auto& shuffle = src.gameObject().addComponent<Shuffle>();
    shuffle.audioClips = clips;
    // The list is filled after the component is added, so the pick has to wait for this frame.
    frames(1);
    ASSERT_TRUE(shuffle.currentClip);
    EXPECT_EQ(src.clip, shuffle.currentClip);
    EXPECT_TRUE(src.isPlaying());
    picked.insert(shuffle.currentClip.get());
    engine::destroy(src.gameObject());
  }
  EXPECT_EQ(picked.size(), 3u) << "every clip, the last one too, can come up";

  engine::AudioSource& quiet = makeSource(nullptr);
  quiet.gameObject().addComponent<Shuffle>();
  frames(1);
  EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(PropSoundsTest, AnEnemyPlaysTheTriggersSoundAndAPlaneItsOwn) {
  engine::AudioSource& own = makeSource(audiotest::flatClip(2), "SFX", "Bridge");
  auto& trigger = own.gameObject().addComponent<SoundTrigger>();

  auto& enemy = world.createObject("Truck");
  enemy.tag = "Enemy";
  trigger.onTriggerEnter(enemy.addComponent<engine::SphereCollider>());
  EXPECT_TRUE(own.isPlaying());
  // Silences the first sound, so that the later checks on this source can only see a new start.
  own.stop();

  engine::AudioSource& planeSound = makeSource(audiotest::flatClip(2), "SFX", "Jet");
  planeSound.gameObject().tag = "Plane";
  trigger.onTriggerEnter(planeSound.gameObject().addComponent<engine::SphereCollider>());
  EXPECT_TRUE(planeSound.isPlaying());
  EXPECT_FALSE(own.isPlaying());

  auto& silentPlane = world.createObject("Glider");
  silentPlane.tag = "Plane";
  trigger.onTriggerEnter(silentPlane.addComponent<engine::SphereCollider>());  // nothing to play

  // An object with neither tag must leave the trigger's own source silent.
  auto& rock = world.createObject("Rock");
  trigger.onTriggerEnter(rock.addComponent<engine::SphereCollider>());
  EXPECT_FALSE(own.isPlaying());
}

}  // namespace
